/*
 * Checks how a press filter splits presses between the user interface and the game. The filter is
 * asked about the position where a press begins, and a press it accepts is hidden from the pointer
 * and touch queries until it ends. Its start and end are reported through UiPresses instead, for
 * the frame in which they happen. Pointer and finger presses follow the same rule.
 */
#include "InputDriver.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::Input;
using Kiln::TouchPhase;
using Kiln::UiPress;
using Kiln::Vec2;
using KilnTests::InputDriver;

// A button covering the lower left corner of the screen, up to (200, 200).
class PressFilter : public testing::Test {
protected:
    PressFilter() {
        // Returning true claims the press for the interface.
        driver.input.SetPressFilter([](Vec2 p) { return p.x < 200 && p.y < 200; });
    }
    InputDriver driver;
};

void ExpectUiPress(const Input& input, std::size_t index, int id, Vec2 position, TouchPhase phase) {
    // A failed assertion leaves only this helper, but it does so before the index is used on a
    // list that is too short.
    ASSERT_GT(input.UiPresses().size(), index);
    const UiPress& press = input.UiPresses()[index];
    EXPECT_EQ(press.id, id);
    EXPECT_EQ(press.position, position);
    EXPECT_EQ(press.phase, phase);
}

TEST_F(PressFilter, PointerPressOnAButtonIsHiddenUntilReleased) {
    driver.timeline = Kiln::InputTimeline::Parse(R"({"frame":0,"kind":"PointerDown","x":100,"y":100}
{"frame":1,"kind":"PointerMove","x":600,"y":900}
{"frame":2,"kind":"PointerUp","x":610,"y":900}
{"frame":3,"kind":"PointerDown","x":620,"y":900})");
    // The reference stays bound to the driver's input, so after later steps it shows the new
    // frame's state.
    const Input& input = driver.Step();
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_FALSE(input.GetPointer());
    ASSERT_EQ(input.UiPresses().size(), 1u);
    ExpectUiPress(input, 0, Input::PointerId, {100, 100}, TouchPhase::Began);

    driver.Step(); // dragged off the button: still the button's press
    EXPECT_FALSE(input.GetPointer());
    // The pointer travels from 100 to 600 here, which would read as 50 if the hidden press let its
    // motion through.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(input.UiPresses().empty());

    driver.Step();
    EXPECT_FALSE(input.GetPointerUp());
    ASSERT_EQ(input.UiPresses().size(), 1u);
    ExpectUiPress(input, 0, Input::PointerId, {610, 900}, TouchPhase::Ended);

    driver.Step(); // the next press away from the button is the game's again
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.UiPresses().empty());
}

TEST_F(PressFilter, PressOutsideAButtonStaysGameInputWhenItMovesOverOne) {
    driver.timeline = Kiln::InputTimeline::Parse(R"({"frame":0,"kind":"PointerDown","x":500,"y":500}
{"frame":1,"kind":"PointerMove","x":100,"y":100}
{"frame":2,"kind":"PointerUp","x":100,"y":100})");
    EXPECT_TRUE(driver.Step().GetPointerDown());
    EXPECT_TRUE(driver.Step().GetPointer());
    // The move from 500 to 100 is -400, a tenth of which is -40. The filter would accept (100,
    // 100), but it is not asked about moves.
    EXPECT_FLOAT_EQ(driver.input.GetAxis("Mouse X"), -40.0f);
    EXPECT_TRUE(driver.Step().GetPointerUp());
    EXPECT_TRUE(driver.input.UiPresses().empty());
}

TEST_F(PressFilter, TouchOnAButtonIsHiddenWhileOtherFingersShow) {
    driver.timeline = Kiln::InputTimeline::Parse(R"({"frame":0,"kind":"TouchDown","id":0,"x":50,"y":50}
{"frame":0,"kind":"TouchDown","id":1,"x":700,"y":700}
{"frame":1,"kind":"TouchMove","id":0,"x":60,"y":50}
{"frame":1,"kind":"TouchCancel","id":0,"x":60,"y":50})");
    const Input& input = driver.Step();
    // The hidden finger is left out of the count and the indices, so finger 1 is at index 0
    // although it landed second.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    ExpectUiPress(input, 0, 0, {50, 50}, TouchPhase::Began);
    // The hidden finger was first, so no finger drives the pointer during this press.
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_FALSE(input.GetPointer());

    driver.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    ASSERT_EQ(input.UiPresses().size(), 1u);
    // The move and the cancel share a frame, but a move makes no entry of its own; the cancel
    // reports the final position.
    ExpectUiPress(input, 0, 0, {60, 50}, TouchPhase::Canceled);
}

TEST_F(PressFilter, TapOnAButtonInOneFrameReportsDownThenUp) {
    driver.timeline = Kiln::InputTimeline::Parse(R"({"frame":0,"kind":"TouchDown","id":4,"x":10,"y":10}
{"frame":0,"kind":"TouchUp","id":4,"x":12,"y":10}
{"frame":1,"kind":"TouchMove","id":4,"x":12,"y":10})");
    const Input& input = driver.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_FALSE(input.GetPointerUp());
    // Both ends of the tap are listed in the same frame, in order, each with its own position. The
    // move in frame 1 comes after the finger has lifted, so it must neither revive the touch nor
    // add an entry.
    ASSERT_EQ(input.UiPresses().size(), 2u);
    ExpectUiPress(input, 0, 4, {10, 10}, TouchPhase::Began);
    ExpectUiPress(input, 1, 4, {12, 10}, TouchPhase::Ended);
    driver.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.UiPresses().empty());
}

TEST_F(PressFilter, FilterDecidesOnlyAtThePress) {
    driver.timeline = Kiln::InputTimeline::Parse(R"({"frame":0,"kind":"PointerDown","x":50,"y":50}
{"frame":2,"kind":"PointerUp","x":50,"y":50})");
    driver.Step();
    driver.input.SetPressFilter(nullptr); // the UI goes away mid-press: the press stays the button's
    // With no filter set, a fresh look at the position would give the press back to the game. It
    // stays hidden because the choice made in frame 0 is kept.
    EXPECT_FALSE(driver.Step().GetPointer());
    driver.Step();
    EXPECT_FALSE(driver.input.GetPointerUp());
    ExpectUiPress(driver.input, 0, Input::PointerId, {50, 50}, TouchPhase::Ended);
}

} // namespace
