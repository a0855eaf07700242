#include "RunnerTestWorld.hpp"

#include "core/Space.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Kiln::InputEventKind;
using RunnerTesting::RunnerTestWorld;
using Varnholt::Gameplay::PlayerMovement;

namespace {

// Frames of 1/60 s enough for the teeth to settle on their lean (each frame turns them a sixth of the way).
constexpr int SettleFrames = 60;

class PlayerMovementTest : public ::testing::Test {
protected:
    // Presses the pointer (a frame of its own, which never moves the runner).
    void Press(Kiln::Vec2 at = {500, 500}, float frameTime = RunnerTestWorld::FrameTime) {
        _pointer = at;
        runner.Queue(InputEventKind::PointerDown, _pointer);
        runner.Step(frameTime);
    }
    // One frame of dragging the held pointer sideways by `pixels` ("Mouse X" is a tenth of it).
    void Drag(float pixels, float frameTime = RunnerTestWorld::FrameTime) {
        _pointer.x += pixels;
        runner.Queue(InputEventKind::PointerMove, _pointer);
        runner.Step(frameTime);
    }
    // Frames of 1/60 s each dragging by `pixels`, long enough for the lean to settle; the corridor is
    // widened so that no wall drops the drag meanwhile.
    void DragUntilSettled(float pixels) {
        runner.movement->maxDistanceX = 1e6f;
        for (int i = 0; i < SettleFrames; ++i) {
            Drag(pixels);
        }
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
    float pixels;   // pointer motion in one 1/60 s frame
    float velocity; // moveSensivity x "Mouse X"
    float lean;     // degrees of yaw, once settled
};

class PlayerMovementDrag : public PlayerMovementTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PlayerMovementDrag, GivesSidewaysVelocityAndLean) {
    const DragCase& c = GetParam();
    Press();
    Drag(c.pixels);
    EXPECT_NEAR(runner.body->Velocity().x, c.velocity, 1e-4f);
    DragUntilSettled(c.pixels);
    EXPECT_NEAR(runner.body->Velocity().x, c.velocity, 1e-4f);
    EXPECT_NEAR(Lean(), c.lean, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(MouseX, PlayerMovementDrag,
                         ::testing::Values(DragCase{5, 5, 15},    // "Mouse X" 0.5
                                           DragCase{20, 20, 30},  // "Mouse X" 2: the lean is capped
                                           DragCase{-5, -5, -15}, // toward the left
                                           DragCase{0, 0, 0}));   // held still: back to no lean

TEST_F(PlayerMovementTest, ATouchOfAHundredPixelsLeftIsAMoveOfMinusTwo) {
    runner.movement->maxDistanceX = 1e6f;
    runner.Queue(InputEventKind::TouchDown, {500, 500}, 3);
    runner.Step();
    for (int i = 1; i <= SettleFrames; ++i) {
        runner.Queue(InputEventKind::TouchMove, {500 - 100.0f * static_cast<float>(i), 500}, 3);
        runner.Step();
        ASSERT_NEAR(runner.body->Velocity().x, -2 * RunnerTesting::MoveSensivity, 1e-4f) << "frame " << i;
    }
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
    DragUntilSettled(20);
    ASSERT_NEAR(Lean(), 30, 0.01f);
    runner.Queue(InputEventKind::PointerUp, _pointer);
    runner.Step();
    for (Kiln::SceneObject* tooth : runner.Stack().Objects()) {
        EXPECT_LT(Kiln::Space::AngleBetween(tooth->Transform().Rotation(), Kiln::QuatIdentity), 1e-3f);
    }
}

TEST_F(PlayerMovementTest, StoppingHaltsTheBodyAndStraightensTheTeeth) {
    Press();
    DragUntilSettled(20);
    runner.Step();
    ASSERT_GT(runner.body->Velocity().z, 0.0f);
    ASSERT_GT(Lean(), 20.0f); // held still for a frame: a sixth of the way back, far from straight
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

// The drag of one frame is scaled to the share of a 1/60 s frame; the headless frame is left untouched.
struct ScaleCase {
    float frameTime;
    float scale;
};

class PlayerMovementDragScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PlayerMovementDragScale, IsTheNominalFrameOverTheFrameTime) {
    const ScaleCase& c = GetParam();
    EXPECT_FLOAT_EQ(PlayerMovement::DragScale(c.frameTime), c.scale) << "frame time " << c.frameTime;
}

constexpr float Infinity = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, PlayerMovementDragScale,
    ::testing::Values(ScaleCase{1.0f / 30, 0.5f}, ScaleCase{1.0f / 120, 2.0f}, ScaleCase{1.0f / 144, 2.4f},
                      ScaleCase{0.1f, 1.0f / 6},
                      // frame times that say nothing about the frame leave the drag as it is
                      ScaleCase{0, 1}, ScaleCase{-1.0f / 60, 1}, ScaleCase{Infinity, 1},
                      ScaleCase{std::numeric_limits<float>::quiet_NaN(), 1},
                      ScaleCase{std::numeric_limits<float>::denorm_min(), 1})); // the quotient overflows

TEST(PlayerMovementDragScale, IsExactlyOneAtTheHeadlessFrame) {
    EXPECT_EQ(PlayerMovement::DragScale(1.0f / 60.0f), 1.0f);
}

TEST_F(PlayerMovementTest, AFrameOfNoTimeSteersAsANominalFrameWouldAndNeverInfinitely) {
    Press();
    Drag(5, 0.0f);
    EXPECT_TRUE(std::isfinite(runner.body->Velocity().x));
    EXPECT_NEAR(runner.body->Velocity().x, 5, 1e-4f); // moveSensivity x "Mouse X" 0.5, unscaled
}

// One second of the same finger path, sampled at different frame rates, carries the runner equally far
// sideways. Unscaled, each frame's drag would grow with the frame time, so 30 Hz steered twice as far as
// 60 Hz and 144 Hz under half as far.
struct RateCase {
    int hertz;
    bool touch;
};

class PlayerMovementFrameRate : public PlayerMovementTest, public ::testing::WithParamInterface<RateCase> {
protected:
    // The finger crosses `pixelsPerSecond` in one second; returns the runner's sideways travel once the
    // finger has lifted.
    float SidewaysTravel(float pixelsPerSecond) {
        const RateCase& c = GetParam();
        const float frame = 1.0f / static_cast<float>(c.hertz);
        const Kiln::Vec2 start{500, 500};
        runner.Queue(c.touch ? InputEventKind::TouchDown : InputEventKind::PointerDown, start);
        runner.Step(frame);
        const float x0 = runner.player->Transform().Position().x;
        Kiln::Vec2 at = start;
        for (int i = 1; i <= c.hertz; ++i) {
            at.x = start.x + pixelsPerSecond * static_cast<float>(i) / static_cast<float>(c.hertz);
            runner.Queue(c.touch ? InputEventKind::TouchMove : InputEventKind::PointerMove, at);
            runner.Step(frame);
        }
        runner.Queue(c.touch ? InputEventKind::TouchUp : InputEventKind::PointerUp, at);
        runner.Steps(3, frame); // the last drag's velocity is spent, then nothing moves sideways
        return runner.player->Transform().Position().x - x0;
    }
};

TEST_P(PlayerMovementFrameRate, TheSameFingerPathMovesTheRunnerTheSameDistance) {
    // At 60 Hz: 2 pixels a frame is "Mouse X" 0.2, and 10 pixels a frame a touch drag of 0.2; either
    // times moveSensivity 10 is 2 units a second.
    const float pixelsPerSecond = GetParam().touch ? 600.0f : 120.0f;
    EXPECT_NEAR(SidewaysTravel(pixelsPerSecond), 2.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Rates, PlayerMovementFrameRate,
                         ::testing::Values(RateCase{30, false}, RateCase{60, false}, RateCase{120, false},
                                           RateCase{144, false}, RateCase{30, true}, RateCase{144, true}),
                         [](const ::testing::TestParamInfo<RateCase>& rate) {
                             return std::to_string(rate.param.hertz) + "Hz" +
                                    (rate.param.touch ? "Touch" : "Mouse");
                         });
