/*
 * Checks the pointer state that a game reads, frame by frame: pressed, held, released, position
 * and the "Mouse X" axis. Events come from a script or are queued directly, and Step applies them.
 * The down and up flags last for one frame, while held and position persist until an event changes
 * them.
 */
#include "InputDriver.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::InputEvent;
using Kiln::InputEventKind;
using Kiln::Vec2;
using KilnTests::InputDriver;

struct PointerFrame {
    bool down, held, up;
};

void ExpectFrames(InputDriver& driver, std::initializer_list<PointerFrame> frames) {
    for (const PointerFrame& expected : frames) {
        const Kiln::Input& input = driver.Step();
        // Step has already advanced the counter, so the frame just run is one less.
        SCOPED_TRACE(testing::Message() << "frame " << driver.frame - 1);
        EXPECT_EQ(input.GetPointerDown(), expected.down);
        EXPECT_EQ(input.GetPointer(), expected.held);
        EXPECT_EQ(input.GetPointerUp(), expected.up);
    }
}

TEST(Pointer, PressHoldReleaseOverFrames) {
    InputDriver driver(R"({"frame":1,"kind":"PointerDown","x":100,"y":200}
{"frame":2,"kind":"PointerMove","x":110,"y":200}
{"frame":4,"kind":"PointerUp","x":120,"y":210})");
    // Rows start at frame 0. Frame 3 has no event, yet the pointer stays held; on the release
    // frame held is already false.
    ExpectFrames(driver, {{false, false, false},
                          {true, true, false},
                          {false, true, false},
                          {false, true, false},
                          {false, false, true},
                          {false, false, false}});
    EXPECT_EQ(driver.input.PointerPosition(), Vec2(120, 210));
}

TEST(Pointer, PressAndReleaseInOneFrameShowBoth) {
    InputDriver driver(R"({"frame":0,"kind":"PointerDown","x":10,"y":10}
{"frame":0,"kind":"PointerUp","x":10,"y":10}
{"frame":2,"kind":"PointerDown","x":10,"y":10}
{"frame":2,"kind":"PointerUp","x":10,"y":10}
{"frame":2,"kind":"PointerDown","x":10,"y":10})");
    // Frame 2 presses, releases and presses again. Both flags are set, and held follows the last
    // event, so it stays true into frame 3.
    ExpectFrames(driver,
                 {{true, false, true}, {false, false, false}, {true, true, true}, {false, true, false}});
}

TEST(Pointer, RepeatedPressOrStrayReleaseIsIgnored) {
    InputDriver driver(R"({"frame":0,"kind":"PointerUp","x":0,"y":0}
{"frame":1,"kind":"PointerDown","x":0,"y":0}
{"frame":2,"kind":"PointerDown","x":0,"y":0}
{"frame":3,"kind":"PointerUp","x":0,"y":0})");
    // A release without a press gives no up flag, and a second press while held gives no second
    // down flag.
    ExpectFrames(driver,
                 {{false, false, false}, {true, true, false}, {false, true, false}, {false, false, true}});
}

TEST(Pointer, MouseXIsTenthOfThisFramesHorizontalMotion) {
    InputDriver driver(R"({"frame":0,"kind":"PointerDown","x":500,"y":300}
{"frame":1,"kind":"PointerMove","x":505,"y":900}
{"frame":2,"kind":"PointerMove","x":520,"y":300}
{"frame":2,"kind":"PointerMove","x":490,"y":300}
{"frame":4,"kind":"PointerUp","x":480,"y":300})");
    // Only the net horizontal motion counts. In frame 2 the pointer goes from 505 to 520 and back
    // to 490, so the axis reads -15 / 10 = -1.5. The release in frame 4 also moves it, from 490 to
    // 480, giving -1.
    const float expected[] = {0.0f, 0.5f, -1.5f, 0.0f, -1.0f, 0.0f};
    for (float axis : expected) {
        EXPECT_FLOAT_EQ(driver.Step().GetAxis("Mouse X"), axis) << "frame " << driver.frame - 1;
    }
}

TEST(Pointer, PressPlacesThePointerWithoutMotion) {
    InputDriver driver;
    driver.input.Queue({InputEventKind::PointerMove, 0, {100, 100}});
    driver.input.Queue({InputEventKind::PointerDown, 0, {700, 100}});
    EXPECT_FLOAT_EQ(driver.Step().GetAxis("Mouse X"), 10.0f); // only the move from 0 to 100
    EXPECT_EQ(driver.input.PointerPosition(), Vec2(700, 100));
}

TEST(Pointer, UnknownAxisReadsZero) {
    InputDriver driver;
    driver.input.Queue({InputEventKind::PointerMove, 0, {50, 60}});
    const Kiln::Input& input = driver.Step();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5.0f);
    // Names must match exactly, including case and trailing spaces; anything else reads zero, even
    // though the pointer has moved.
    for (std::string_view name : {"Mouse Y", "mouse x", "", "Horizontal", "Mouse X "}) {
        EXPECT_EQ(input.GetAxis(name), 0.0f) << "'" << name << "'";
    }
}

TEST(Pointer, EventsQueuedAfterTheFrameBeganWaitForTheNext) {
    InputDriver driver;
    driver.Step();
    driver.input.Queue({InputEventKind::PointerDown, 0, {1, 2}});
    // Queuing alone changes nothing that can be read; the state changes when the next frame
    // begins.
    EXPECT_FALSE(driver.input.GetPointerDown());
    EXPECT_TRUE(driver.Step().GetPointerDown());
}

} // namespace
