/*
 * Drives a bot's finger by hand, one MoveX call per frame, and reads both the distance returned
 * and the touch events appended to the caller's vector. A press has to come before a move, and a
 * second press or lift in a row adds nothing.
 */
#include "Varnholt/Tools/BotFinger.hpp"

#include <gtest/gtest.h>

namespace Varnholt::Tools {
namespace {

TEST(BotFinger, PressesMovesAndLiftsOnlyThroughEventsOfTheFirstTouch) {
    BotFinger finger;
    std::vector<Kiln::InputEvent> out;
    EXPECT_EQ(finger.MoveX(10, 1 / 60.0f, 0, 1080, out), 0) << "a finger that is up does not move";
    finger.Down({540, 480}, out);
    finger.Down({100, 100}, out);
    EXPECT_EQ(finger.MoveX(20, 1 / 60.0f, 0, 1080, out), 20);
    finger.Up(out);
    finger.Up(out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], (Kiln::InputEvent{Kiln::InputEventKind::TouchDown, 0, {540, 480}}));
    EXPECT_EQ(out[1], (Kiln::InputEvent{Kiln::InputEventKind::TouchMove, 0, {560, 480}}));
    EXPECT_EQ(out[2], (Kiln::InputEvent{Kiln::InputEventKind::TouchUp, 0, {560, 480}}));
}

TEST(BotFinger, NeverMovesFasterThanFourThousandPixelsASecondNorOffTheScreen) {
    BotFinger finger;
    std::vector<Kiln::InputEvent> out;
    finger.Down({540, 480}, out);
    EXPECT_FLOAT_EQ(finger.MoveX(1000, 1 / 60.0f, 40, 1040, out), 4000.0f / 60.0f);
    EXPECT_FLOAT_EQ(finger.MoveX(-1000, 1 / 60.0f, 40, 1040, out), -4000.0f / 60.0f);
    // A frame covers at most 4000 / 60, about 66.7 pixels, so the 500 pixels from 540 to the limit
    // of 1040 take eight calls; the others push against the limit.
    for (int i = 0; i < 20; ++i) {
        finger.MoveX(1000, 1 / 60.0f, 40, 1040, out);
    }
    EXPECT_FLOAT_EQ(finger.Position().x, 1040);
    const std::size_t events = out.size();
    EXPECT_EQ(finger.MoveX(5, 1 / 60.0f, 40, 1040, out), 0);
    EXPECT_EQ(out.size(), events) << "no event for no motion";
}

} // namespace
} // namespace Varnholt::Tools
