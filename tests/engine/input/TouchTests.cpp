/*
 * Checks touches as a game sees them, and how the first finger also drives the pointer. Scripted
 * touch events are applied by Step, after which each finger has one phase, a position and the
 * distance moved during that frame. An ended or canceled touch stays listed for one frame and is
 * then removed. The first finger down sets the pointer flags, the pointer position and "Mouse X";
 * fingers that join later do not.
 */
#include "InputDriver.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kiln::Touch;
using Kiln::TouchPhase;
using Kiln::Vec2;
using KilnTests::InputDriver;

// A row of just {0} expects no touches; the remaining fields are then not compared.
struct Expected {
    int count;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
};

// Steps once per row and looks only at index 0, so it suits scripts with a single finger. A wrong
// count stops the walk, since the later rows would no longer line up.
void ExpectFirstTouchOverFrames(InputDriver& driver, std::initializer_list<Expected> frames) {
    for (const Expected& expected : frames) {
        const Kiln::Input& input = driver.Step();
        SCOPED_TRACE(testing::Message() << "frame " << driver.frame - 1);
        ASSERT_EQ(input.TouchCount(), expected.count);
        if (expected.count > 0) {
            const Touch& touch = input.GetTouch(0);
            EXPECT_EQ(touch.phase, expected.phase);
            EXPECT_EQ(touch.position, expected.position);
            EXPECT_EQ(touch.deltaPosition, expected.delta);
        }
    }
}

TEST(Touch, PhasesOverFrames) {
    InputDriver driver(R"({"frame":1,"kind":"TouchDown","id":3,"x":540,"y":300}
{"frame":2,"kind":"TouchMove","id":3,"x":560,"y":290}
{"frame":4,"kind":"TouchMove","id":3,"x":561,"y":290}
{"frame":4,"kind":"TouchMove","id":3,"x":560,"y":290}
{"frame":5,"kind":"TouchUp","id":3,"x":500,"y":290})");
    // Phase and delta come from the net change over the frame. In frame 4 the finger goes to 561
    // and back to 560, so it counts as stationary. The lift in frame 5 carries its own motion,
    // from 560 to 500, and reports -60 together with the ended phase.
    ExpectFirstTouchOverFrames(driver, {{0},
                                        {1, TouchPhase::Began, {540, 300}, {0, 0}},
                                        {1, TouchPhase::Moved, {560, 290}, {20, -10}},
                                        {1, TouchPhase::Stationary, {560, 290}, {0, 0}},
                                        {1, TouchPhase::Stationary, {560, 290}, {0, 0}}, // back where it was
                                        {1, TouchPhase::Ended, {500, 290}, {-60, 0}},
                                        {0}});
    EXPECT_EQ(driver.input.GetTouch(0).fingerId, -1); // gone
}

TEST(Touch, CanceledShowsOnceThenIsGone) {
    InputDriver driver(R"({"frame":0,"kind":"TouchDown","id":0,"x":1,"y":1}
{"frame":1,"kind":"TouchCancel","id":0,"x":1,"y":1})");
    // A canceled touch is still counted in its last frame, which lets a game notice the cancel
    // before the touch goes.
    ExpectFirstTouchOverFrames(driver,
                               {{1, TouchPhase::Began, {1, 1}}, {1, TouchPhase::Canceled, {1, 1}}, {0}});
}

TEST(Touch, DownAndUpInOneFrameShowBeganThenEnded) {
    InputDriver driver(R"({"frame":0,"kind":"TouchDown","id":0,"x":10,"y":20}
{"frame":0,"kind":"TouchUp","id":0,"x":15,"y":20}
{"frame":1,"kind":"TouchMove","id":0,"x":90,"y":90})");
    // One touch shows one phase per frame, so the end waits until frame 1. Frame 0 already has the
    // lifted position, 15, and the full delta of 15 - 10 = 5, which leaves no motion for the ended
    // frame.
    ExpectFirstTouchOverFrames(driver, {{1, TouchPhase::Began, {15, 20}, {5, 0}},
                                        {1, TouchPhase::Ended, {15, 20}, {0, 0}}, // the late move is stray
                                        {0}});
}

TEST(Touch, FingersKeepPressOrderAndIds) {
    InputDriver driver(R"({"frame":0,"kind":"TouchDown","id":7,"x":100,"y":100}
{"frame":1,"kind":"TouchDown","id":2,"x":900,"y":100}
{"frame":2,"kind":"TouchUp","id":7,"x":100,"y":100}
{"frame":2,"kind":"TouchMove","id":2,"x":880,"y":100})");
    driver.Step();
    const Kiln::Input& input = driver.Step();
    ASSERT_EQ(input.TouchCount(), 2);
    // The order is that of landing, not of the ids: finger 7 came first and stays ahead of finger
    // 2.
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    driver.Step();
    // The lifted finger keeps index 0 for this frame. Only in the next one does finger 2 move up
    // from index 1 to 0, so code that follows a finger must use fingerId rather than the index.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vec2(-20, 0));
    driver.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
}

TEST(Touch, IdCanBeReusedInTheFrameItsFingerLifted) {
    InputDriver driver(R"({"frame":0,"kind":"TouchDown","id":0,"x":10,"y":10}
{"frame":1,"kind":"TouchUp","id":0,"x":10,"y":10}
{"frame":1,"kind":"TouchDown","id":0,"x":50,"y":50})");
    driver.Step();
    const Kiln::Input& input = driver.Step();
    // Two entries share id 0 in this frame, the old touch ending and the new one beginning. The
    // new press must not be taken for a repeat of the finger that has just lifted.
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).position, Vec2(50, 50));
}

TEST(Touch, StrayEventsAreIgnored) {
    InputDriver driver(R"({"frame":0,"kind":"TouchMove","id":4,"x":1,"y":1}
{"frame":0,"kind":"TouchUp","id":5,"x":1,"y":1}
{"frame":1,"kind":"TouchDown","id":1,"x":1,"y":1}
{"frame":2,"kind":"TouchDown","id":1,"x":300,"y":300})");
    // Moving or lifting a finger that never landed creates no touch.
    EXPECT_EQ(driver.Step().TouchCount(), 0);
    driver.Step();
    const Kiln::Input& input = driver.Step();
    ASSERT_EQ(input.TouchCount(), 1); // a second press of a finger that is down keeps the first
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(1, 1));
}

TEST(Touch, OutOfRangeIndexGivesAnEmptyTouch) {
    InputDriver driver(R"({"frame":0,"kind":"TouchDown","id":0,"x":1,"y":1})");
    const Kiln::Input& input = driver.Step();
    // These are one below the range, one past its end, and far beyond it. Each returns a
    // placeholder touch with id -1, so callers can test the id instead of the count.
    for (int index : {-1, 1, 100}) {
        EXPECT_EQ(input.GetTouch(index).fingerId, -1);
        EXPECT_EQ(input.GetTouch(index).phase, TouchPhase::Canceled);
    }
}

// The pointer takes the finger's position and its motion, scaled by a tenth: 540 to 440 is -100,
// so "Mouse X" reads -10. The lift moves on from 440 to 430 and adds a last -1 in the frame of the
// release.
TEST(FirstTouchDrivesPointer, DownHeldUpPositionAndMouseX) {
    InputDriver driver(R"({"frame":0,"kind":"TouchDown","id":0,"x":540,"y":300}
{"frame":1,"kind":"TouchMove","id":0,"x":440,"y":320}
{"frame":2,"kind":"TouchUp","id":0,"x":430,"y":320})");
    const Kiln::Input& input = driver.Step();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    EXPECT_EQ(input.PointerPosition(), Vec2(540, 300));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);

    driver.Step();
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    EXPECT_EQ(input.PointerPosition(), Vec2(440, 320));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -10.0f);
    // The touch delta keeps the full distance, ten times the axis value.
    EXPECT_EQ(input.GetTouch(0).deltaPosition.x, -100.0f); // what a runner divides by 50

    driver.Step();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -1.0f);
}

TEST(FirstTouchDrivesPointer, LaterFingersDoNot) {
    InputDriver driver(R"({"frame":0,"kind":"TouchDown","id":0,"x":100,"y":100}
{"frame":1,"kind":"TouchDown","id":1,"x":800,"y":800}
{"frame":2,"kind":"TouchMove","id":1,"x":850,"y":800}
{"frame":3,"kind":"TouchUp","id":1,"x":850,"y":800}
{"frame":4,"kind":"TouchUp","id":0,"x":100,"y":100}
{"frame":5,"kind":"TouchDown","id":1,"x":700,"y":700})");
    struct Frame {
        bool down, held, up;
        Vec2 position;
    };
    // In frames 1 to 3 the second finger lands, moves and lifts without changing the pointer. In
    // frame 5 the same id lands with no other finger down and does drive it.
    const Frame frames[] = {{true, true, false, {100, 100}},  {false, true, false, {100, 100}},
                            {false, true, false, {100, 100}}, {false, true, false, {100, 100}},
                            {false, false, true, {100, 100}}, {true, true, false, {700, 700}}};
    for (const Frame& expected : frames) {
        const Kiln::Input& input = driver.Step();
        SCOPED_TRACE(testing::Message() << "frame " << driver.frame - 1);
        EXPECT_EQ(input.GetPointerDown(), expected.down);
        EXPECT_EQ(input.GetPointer(), expected.held);
        EXPECT_EQ(input.GetPointerUp(), expected.up);
        EXPECT_EQ(input.PointerPosition(), expected.position);
        // This holds in frame 5 too, where the pointer jumps from 100 to 700: a press places the
        // pointer without counting as motion.
        EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
    }
}

TEST(FirstTouchDrivesPointer, TapInOneFrameGivesPointerDownAndUp) {
    InputDriver driver(R"({"frame":0,"kind":"TouchDown","id":0,"x":10,"y":10}
{"frame":0,"kind":"TouchUp","id":0,"x":10,"y":10})");
    const Kiln::Input& input = driver.Step();
    // The pointer can show both flags at once, whereas the touch itself spreads its began and
    // ended phases over two frames.
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
}

} // namespace
