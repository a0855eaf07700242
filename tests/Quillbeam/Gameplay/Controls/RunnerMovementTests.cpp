#include "Quillbeam/Gameplay/Controls/RunnerMovement.hpp"
#include "Quillbeam/Support/NavigationTestWorld.hpp"

#include "core/Space.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

using Kiln::InputEventKind;
using Kiln::Vec3;
using Quillbeam::Definitions::RunnerMovementType;
using Quillbeam::Gameplay::Controls::RunnerMovement;

class TestRunner : public RunnerMovement {
public:
    int firstMoves = 0;
    int moves = 0;
    using RunnerMovement::FakeRotateAngle;
    using RunnerMovement::LastDiff;

protected:
    void OnFirstMove() override { ++firstMoves; }
    void OnMove() override { ++moves; }
    void OnStop() override {}
};

class Incomplete : public RunnerMovement {
protected:
    void OnFirstMove() override {}
    void OnMove() override {}
};
static_assert(std::is_abstract_v<RunnerMovement> && std::is_abstract_v<Incomplete>);
static_assert(!std::is_abstract_v<TestRunner>);

// A runner on a floor 40 wide (x in [-20, 20]) and 300 long, its agent at speed 6.
struct RunnerWorld : NavigationTesting::NavigationTestWorld {
    explicit RunnerWorld(RunnerMovementType type, bool quickStart = false) {
        Floor(-20, 20, -10, 300);
        Kiln::SceneObject& object = world.CreateObject("Runner");
        object.SetActive(false);
        agent = &object.AddComponent<Kiln::NavMeshAgent>();
        agent->speed = 6;
        runner = &object.AddComponent<TestRunner>();
        runner->type = type;
        runner->quickStart = quickStart;
        object.SetActive(true);
        Step(); // first frame: placed, running or not
    }
    Vec3 Position() const { return runner->Transform().Position(); }
    float Yaw() const { return Kiln::Space::DeltaAngle(0, runner->Transform().EulerAngles().y); }
    void Press(float x) {
        Pointer(InputEventKind::PointerDown, {x, 800});
        Step();
    }
    void HoldAt(float x) {
        Pointer(InputEventKind::PointerMove, {x, 800});
        Step();
    }
    void Release() {
        Pointer(InputEventKind::PointerUp, {0, 800});
        Step();
    }

    Kiln::NavMeshAgent* agent = nullptr;
    TestRunner* runner = nullptr;
};

TEST(RunnerMovement, NormalDrivesOnlyTheForwardVelocityAndKeepsXAndY) {
    RunnerWorld w(RunnerMovementType::Normal, true);
    w.agent->SetVelocity({2, 1, 0});
    w.Step();
    EXPECT_EQ(w.agent->Velocity(), Vec3(2, 1, 6));
    w.runner->SetIsControlEnabled(false); // the drive goes on while the pointer is ignored
    w.Press(500);
    w.HoldAt(900);
    EXPECT_EQ(w.agent->Velocity(), Vec3(2, 1, 6));
    EXPECT_EQ(w.runner->moves, 0);
    EXPECT_GT(w.Position().x, 0); // the carried-over x velocity moves it
    w.runner->SetIsRunning(false);
    EXPECT_EQ(w.agent->Velocity(), Vec3(0, 0, 0));
}

TEST(RunnerMovement, ADragMovesTheRunnerFromWhereItStoodAtThePress) {
    RunnerWorld w(RunnerMovementType::Normal);
    w.runner->Transform().SetPosition({-3, 0, 10});
    w.Step();
    w.Press(300);
    w.HoldAt(500); // 200 pixels: 200 x 0.01 x 0.5 = 1 unit
    EXPECT_NEAR(w.Position().x, -2, 1e-5f);
    EXPECT_EQ(w.runner->firstMoves, 1);
    w.HoldAt(100); // -200 pixels from the press
    EXPECT_NEAR(w.Position().x, -4, 1e-5f);
    EXPECT_EQ(w.runner->moves, 2);
    EXPECT_NEAR(w.Position().z, 10, 1e-5f); // not running: no forward motion
}

TEST(RunnerMovement, ATargetFartherThanTenUnitsFromTheMeshLeavesTheRunnerAndIsNoMove) {
    RunnerWorld w(RunnerMovementType::Normal);
    w.runner->moveSensivity = 10; // 0.1 units per pixel
    w.Press(100);
    w.HoldAt(100 + 290); // target x = 29: 9 units beyond the edge, within reach
    EXPECT_NEAR(w.Position().x, 20, 1e-5f);
    w.HoldAt(100 + 310); // target x = 31: 11 units beyond
    EXPECT_NEAR(w.Position().x, 20, 1e-5f);
    EXPECT_EQ(w.runner->moves, 1);

    RunnerWorld fresh(RunnerMovementType::Normal);
    fresh.runner->moveSensivity = 10;
    fresh.Press(100);
    fresh.HoldAt(100 + 400);
    EXPECT_EQ(fresh.Position().x, 0);
    EXPECT_FALSE(fresh.runner->FirstTouch());
    EXPECT_EQ(fresh.runner->moves, 0);
}

TEST(RunnerMovement, RotateTurnsByTheDragDistanceAndTurnsBackTowardStraightAfterTheRelease) {
    RunnerWorld w(RunnerMovementType::Rotate);
    w.Press(500);
    w.HoldAt(560);
    EXPECT_NEAR(w.Yaw(), 30, 1e-3f);
    w.HoldAt(440);
    EXPECT_NEAR(w.Yaw(), -30, 1e-3f);
    w.HoldAt(590);
    EXPECT_NEAR(w.Yaw(), 45, 1e-3f);
    w.HoldAt(900);
    EXPECT_NEAR(w.Yaw(), 45, 1e-3f);
    w.Release(); // the turn back starts in the next frame, running or not
    EXPECT_NEAR(w.Yaw(), 45, 1e-3f);
    const Kiln::Quat before = w.runner->Transform().Rotation();
    w.Step();
    const float weight = NavigationTesting::NavigationTestWorld::FrameTime * 6 * 2;
    const Kiln::Quat expected = Kiln::Space::Nlerp(before, Kiln::QuatIdentity, weight);
    EXPECT_NEAR(Kiln::Space::AngleBetween(w.runner->Transform().Rotation(), expected), 0, 1e-2f);
    w.Steps(120);
    EXPECT_NEAR(w.Yaw(), 0, 1e-2f);
}

TEST(RunnerMovement, FakeRotateTiltsOnAFastSwipeAndComparesWithTheDragBefore) {
    RunnerWorld w(RunnerMovementType::FakeRotate, true);
    struct Frame {
        float x;
        float tilt;
    };
    w.Press(500);
    // rotateSensivity 0.5: more than 2 pixels between held frames is a swipe.
    const Frame frames[] = {{500, 0}, {503, 45}, {503, 0}, {505, 0}, {500, -45}, {510, 45}};
    for (const Frame& frame : frames) {
        w.HoldAt(frame.x);
        EXPECT_EQ(w.runner->FakeRotateAngle(), frame.tilt) << "at " << frame.x;
    }
    // Running, it eases toward the tilt set in the frame before (the drive comes before the pointer).
    const float yaw = w.Yaw();
    w.Step();
    EXPECT_GT(w.Yaw(), yaw);
    w.Release();
    EXPECT_EQ(w.runner->FakeRotateAngle(), 0);
    EXPECT_EQ(w.runner->LastDiff(), 5);
    // A new drag, held still: compared with the end of the drag before (5), it is a swipe to the left.
    w.Press(100);
    w.HoldAt(100);
    EXPECT_EQ(w.runner->FakeRotateAngle(), -45);
}

TEST(RunnerMovement, QuickStartRunsFromTheFirstFrameAndOtherwiseTheRunnerWaits) {
    RunnerWorld waiting(RunnerMovementType::Normal);
    waiting.Steps(30);
    EXPECT_FALSE(waiting.runner->IsRunning());
    EXPECT_EQ(waiting.Position().z, 0);
    RunnerWorld running(RunnerMovementType::Normal, true);
    running.Steps(30);
    EXPECT_TRUE(running.runner->IsRunning());
    EXPECT_NEAR(running.Position().z, 6 * 30 / 60.0f, 1e-3f);
}

} // namespace
