#include "RunnerTestWorld.hpp"

#include "core/Space.hpp"

#include <gtest/gtest.h>

using Kiln::InputEventKind;
using RunnerTesting::RunnerTestWorld;

namespace {

// A frame long enough that the teeth reach their lean in one turn (frame time x 10 >= 1).
constexpr float FullTurnFrame = 0.1f;

class PlayerMovementTest : public ::testing::Test {
protected:
    // Presses the pointer (a frame of its own, which never moves the runner).
    void Press(Kiln::Vec2 at = {500, 500}) {
        _pointer = at;
        runner.Queue(InputEventKind::PointerDown, _pointer);
        runner.Step();
    }
    // One frame of dragging the held pointer sideways by `pixels` ("Mouse X" is a tenth of it).
    void Drag(float pixels, float frameTime = RunnerTestWorld::FrameTime) {
        _pointer.x += pixels;
        runner.Queue(InputEventKind::PointerMove, _pointer);
        runner.Step(frameTime);
    }
    float Lean() {
        const Kiln::Quat turn = runner.Stack().Objects().front()->Transform().Rotation();
        return Kiln::Space::DeltaAngle(0, Kiln::Space::ToEuler(turn).y);
    }

    RunnerTestWorld runner;
    Kiln::Vec2 _pointer{0, 0};

    void SetUp() override { runner.Stack().ChangeCount(10); }
};

} // namespace

TEST_F(PlayerMovementTest, ThePressFrameDoesNotMoveAndTheNextHeldFrameStartsTheRun) {
    Press();
    EXPECT_FALSE(runner.movement->IsMoving());
    EXPECT_FALSE(runner.movement->FirstTouch());

    runner.Step(); // held, no motion: Move(0)
    EXPECT_TRUE(runner.movement->IsMoving());
    EXPECT_TRUE(runner.movement->FirstTouch());
    EXPECT_EQ(runner.body->Velocity().x, 0.0f);

    runner.Step();
    EXPECT_FLOAT_EQ(runner.body->Velocity().z, RunnerTesting::Speed);
}

TEST_F(PlayerMovementTest, TheFirstMoveHidesTheHintAndRestartsTheLevelTimer) {
    runner.clock.Set(40);
    Press();
    EXPECT_TRUE(runner.hintPanel->Object().ActiveSelf());
    runner.Step();
    EXPECT_FALSE(runner.hintPanel->Object().ActiveSelf());
    ASSERT_NE(runner.gameManager->GameTimer(), nullptr);
    EXPECT_NEAR(runner.gameManager->GameTimer()->Elapsed(), 0.0, 1e-9);
    runner.clock.Advance(3);
    EXPECT_NEAR(runner.gameManager->GameTimer()->Elapsed(), 3.0, 1e-9);
}

struct DragCase {
    float pixels;   // pointer motion in one frame
    float velocity; // moveSensivity x "Mouse X"
    float lean;     // degrees of yaw
};

class PlayerMovementDrag : public PlayerMovementTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PlayerMovementDrag, GivesSidewaysVelocityAndLean) {
    const DragCase& c = GetParam();
    Press();
    Drag(c.pixels, FullTurnFrame);
    EXPECT_NEAR(runner.body->Velocity().x, c.velocity, 1e-4f);
    EXPECT_NEAR(Lean(), c.lean, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(MouseX, PlayerMovementDrag,
                         ::testing::Values(DragCase{5, 5, 15},    // "Mouse X" 0.5
                                           DragCase{20, 20, 30},  // "Mouse X" 2: the lean is capped
                                           DragCase{-5, -5, -15}, // toward the left
                                           DragCase{0, 0, 0}));   // held still: back to no lean

TEST_F(PlayerMovementTest, ATouchOfAHundredPixelsLeftIsAMoveOfMinusTwo) {
    runner.Queue(InputEventKind::TouchDown, {500, 500}, 3);
    runner.Step();
    runner.Queue(InputEventKind::TouchMove, {400, 500}, 3);
    runner.Step(FullTurnFrame);
    EXPECT_NEAR(runner.body->Velocity().x, -2 * RunnerTesting::MoveSensivity, 1e-4f);
    EXPECT_NEAR(Lean(), -RunnerTesting::FakeRotateAngle, 0.01f);
}

TEST_F(PlayerMovementTest, TheCorridorWallStopsOnlyTheDragTowardIt) {
    runner.player->Transform().SetPosition({3.1f, 0, 0});
    Press();
    Drag(10); // toward the wall: dropped, and not even a first move
    EXPECT_EQ(runner.body->Velocity().x, 0.0f);
    EXPECT_FALSE(runner.movement->FirstTouch());
    EXPECT_NEAR(Lean(), 0, 1e-4f);

    Drag(-10); // away from it
    EXPECT_NEAR(runner.body->Velocity().x, -10, 1e-4f);
    EXPECT_TRUE(runner.movement->FirstTouch());
}

TEST_F(PlayerMovementTest, ReleasingTurnsEveryToothBackAtOnce) {
    Press();
    Drag(20, FullTurnFrame);
    ASSERT_NEAR(Lean(), 30, 0.01f);
    runner.Queue(InputEventKind::PointerUp, _pointer);
    runner.Step();
    for (Kiln::SceneObject* tooth : runner.Stack().Objects()) {
        EXPECT_LT(Kiln::Space::AngleBetween(tooth->Transform().Rotation(), Kiln::QuatIdentity), 1e-3f);
    }
}

TEST_F(PlayerMovementTest, StoppingHaltsTheBodyAndStraightensTheTeeth) {
    Press();
    Drag(20, FullTurnFrame);
    runner.Step();
    ASSERT_GT(runner.body->Velocity().z, 0.0f);
    runner.movement->SetIsMoving(false);
    EXPECT_EQ(runner.body->Velocity(), Kiln::VecZero);
    EXPECT_NEAR(Lean(), 0, 1e-3f);
    runner.Step();
    EXPECT_EQ(runner.body->Velocity().z, 0.0f); // no forward motion while stopped
}

TEST_F(PlayerMovementTest, WithoutControlTheInputIsIgnoredButTheRunGoesOn) {
    Press();
    runner.Step();
    runner.movement->SetIsControlEnabled(false);
    Drag(20);
    EXPECT_EQ(runner.body->Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(runner.body->Velocity().z, RunnerTesting::Speed);
}

TEST_F(PlayerMovementTest, TheForwardSpeedFollowsTheForwardDirection) {
    runner.player->Transform().SetEulerAngles({0, 60, 0});
    Press();
    runner.Step();
    runner.Step();
    EXPECT_NEAR(runner.body->Velocity().z, 0.5f * RunnerTesting::Speed, 1e-4f);
    EXPECT_EQ(runner.body->Velocity().x, 0.0f);
}
