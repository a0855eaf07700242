/*
 * Feeds made-up frame times to a DrawingScale and checks the scale it settles on. Frames are
 * gathered into decision windows, and the scale can change only when a window closes: a window of
 * long frames takes it down by 0.25, while a step up needs a run of quick windows. The scale stays
 * between a floor and a ceiling that both follow from the device pixel ratio. The helpers feed
 * whole windows, so a test that uses them should begin at a window's start, or the counts will be
 * off.
 */
#include "backends/web/DrawingScale.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kiln {
namespace {

constexpr float Quick = 1.0f / 60;
constexpr float Slow = 1.0f / 30;

// The frames of `seconds` each that make one decision window.
int FramesPerWindow(float seconds) {
    int frames = 0;
    // A window closes only when it has both enough frames and enough time, so the loop goes on
    // while either falls short. At 1/60 s this gives 30 frames.
    for (float total = 0; frames < DrawingScale::WindowFrames || total < DrawingScale::WindowSeconds;
         ++frames) {
        total += seconds;
    }
    return frames;
}

// Counts `windows` decision windows of frames of `seconds` each.
void Feed(DrawingScale& scale, float seconds, int windows) {
    for (int i = 0; i < windows * FramesPerWindow(seconds); ++i) {
        scale.Count(seconds);
    }
}

// The windows of quick frames it takes to step up once from the current scale.
int WindowsToStepUp(DrawingScale& scale) {
    const float before = scale.Scale();
    // Feeding one window at a time finds the exact window in which the scale rises, and leaves it
    // raised for the caller. The limit of 64 must not be below MostQuickWindows; -1 matches no
    // expected wait.
    for (int windows = 1; windows <= 64; ++windows) {
        Feed(scale, Quick, 1);
        if (scale.Scale() > before) {
            return windows;
        }
    }
    return -1;
}

TEST(DrawingScaleTest, TheCeilingIsTheDeviceRatioAtMostTwiceTheCssSize) {
    const struct {
        float ratio, ceiling, floor;
    } cases[] = {
        {1, 1, 1},
        {1.5f, 1.5f, 1},
        {2, 2, 1},
        {3, 2, 1},
        {0.5f, 0.5f, 0.5f}, // a page zoomed out: never above the device's own pixels
        {std::numeric_limits<float>::quiet_NaN(), 1, 1},
        {0, 1, 1},
        {-2, 1, 1},
    };
    for (const auto& c : cases) {
        const DrawingScale scale(c.ratio);
        EXPECT_FLOAT_EQ(scale.Ceiling(), c.ceiling) << c.ratio;
        // The floor is 1 or the ceiling, whichever is less: a ratio of 0.5 gives 0.5 for both, so
        // the scale cannot move at all.
        EXPECT_FLOAT_EQ(scale.Floor(), c.floor) << c.ratio;
        EXPECT_FLOAT_EQ(scale.Scale(), c.ceiling) << "a page starts at its best sharpness: " << c.ratio;
    }
}

TEST(DrawingScaleTest, QuickFramesKeepTheCapSlowFramesStepDownToTheCssSize) {
    DrawingScale scale(3);
    Feed(scale, Quick, 10);
    EXPECT_FLOAT_EQ(scale.Scale(), 2);
    // A ratio of 3 is capped at 2, and four steps of 0.25 lead down to the floor of 1, where
    // further slow windows change nothing.
    const float expected[] = {1.75f, 1.5f, 1.25f, 1, 1, 1};
    for (float next : expected) {
        Feed(scale, Slow, 1);
        EXPECT_FLOAT_EQ(scale.Scale(), next) << "one step down per window of long frames";
    }
}

TEST(DrawingScaleTest, QuickFramesBringTheScaleBackToTheCap) {
    DrawingScale scale(3);
    Feed(scale, Slow, 4);
    ASSERT_FLOAT_EQ(scale.Scale(), 1);
    // Each of the four steps back up takes its own run of QuickWindows windows.
    Feed(scale, Quick, 4 * DrawingScale::QuickWindows);
    EXPECT_FLOAT_EQ(scale.Scale(), 2);
    Feed(scale, Quick, 20);
    EXPECT_FLOAT_EQ(scale.Scale(), 2) << "and never above it";
}

TEST(DrawingScaleTest, ChangesOnlyAtTheEndOfAWindowAndSaysSo) {
    DrawingScale scale(2);
    EXPECT_EQ(FramesPerWindow(Quick), 30) << "half a second at 60 frames a second";
    // Starting at 1 feeds one frame less than a window, so the next Count is the one that closes
    // it and reports the change.
    for (int i = 1; i < FramesPerWindow(Slow); ++i) {
        EXPECT_FALSE(scale.Count(Slow));
    }
    EXPECT_TRUE(scale.Count(Slow));
    EXPECT_FLOAT_EQ(scale.Scale(), 1.75f);
    for (int i = 0; i < FramesPerWindow(Quick); ++i) {
        EXPECT_FALSE(scale.Count(Quick)) << "one quick window is not yet a step up";
    }
}

TEST(DrawingScaleTest, AVerySlowMachineStepsDownEveryFewFrames) {
    DrawingScale scale(3);
    const float crawl = 0.2f; // 5 frames a second
    for (float expected : {1.75f, 1.5f, 1.25f, 1.0f}) {
        // At 0.2 s a frame the time needed is reached early, so the least number of frames decides
        // when the window closes.
        for (int i = 0; i < DrawingScale::WindowFrames; ++i) {
            scale.Count(crawl);
        }
        EXPECT_FLOAT_EQ(scale.Scale(), expected);
    }
}

TEST(DrawingScaleTest, FramesBetweenQuickAndLongHoldTheScale) {
    DrawingScale scale(2);
    Feed(scale, Slow, 2);
    // 1.5 lies between the floor and the ceiling, so a wrong step in either direction would show.
    ASSERT_FLOAT_EQ(scale.Scale(), 1.5f);
    const float between = (DrawingScale::LongFrame + DrawingScale::QuickFrame) / 2;
    Feed(scale, between, 20);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.5f);
    // A window between breaks a run of quick ones.
    for (int i = 0; i < 10; ++i) {
        // One window short of a step up. Without the reset by the window after it, the quick
        // windows of the ten rounds would add up and raise the scale.
        Feed(scale, Quick, DrawingScale::QuickWindows - 1);
        Feed(scale, between, 1);
    }
    EXPECT_FLOAT_EQ(scale.Scale(), 1.5f);
}

TEST(DrawingScaleTest, StallsAndNonsenseTimesAreNotCounted) {
    DrawingScale scale(2);
    const float ignored[] = {
        DrawingScale::StallFrame * 2,          5.0f, 0.0f, -0.01f, std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity()};
    for (float seconds : ignored) {
        for (int i = 0; i < 300; ++i) {
            EXPECT_FALSE(scale.Count(seconds));
        }
        EXPECT_FLOAT_EQ(scale.Scale(), 2) << seconds;
    }
    // Frames around stalls still make one window together.
    for (int i = 0; i < FramesPerWindow(Slow) - 1; ++i) {
        scale.Count(Slow);
        // If stalls counted, the window would close too early; if they restarted it, the last
        // Count below would return false.
        scale.Count(3.0f);
    }
    EXPECT_TRUE(scale.Count(Slow));
}

TEST(DrawingScaleTest, AScaleTooSlowAfterAStepUpIsTriedLessOften) {
    DrawingScale scale(2);
    Feed(scale, Slow, 1);
    ASSERT_FLOAT_EQ(scale.Scale(), 1.75f);
    int wait = WindowsToStepUp(scale);
    EXPECT_EQ(wait, DrawingScale::QuickWindows);
    // Every round steps up to 2, is pushed back to 1.75 by one slow window, and must then wait
    // twice as long as before, until MostQuickWindows is reached.
    for (int expected = 2 * DrawingScale::QuickWindows; expected <= DrawingScale::MostQuickWindows;
         expected *= 2) {
        Feed(scale, Slow, 1); // the step up was too much
        ASSERT_FLOAT_EQ(scale.Scale(), 1.75f);
        wait = WindowsToStepUp(scale);
        EXPECT_EQ(wait, expected);
    }
    Feed(scale, Slow, 1);
    EXPECT_EQ(WindowsToStepUp(scale), DrawingScale::MostQuickWindows) << "the wait has a limit";
}

TEST(DrawingScaleTest, ANewDeviceRatioKeepsTheScaleWithinItsBounds) {
    DrawingScale scale(3);
    scale.SetDevicePixelRatio(1.5f);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.5f) << "at the ceiling, it stays at the new one";
    // The scale was at its ceiling of 1.5, so it follows the ceiling up to 2 at once, without
    // waiting for quick windows.
    scale.SetDevicePixelRatio(3);
    EXPECT_FLOAT_EQ(scale.Scale(), 2);
    Feed(scale, Slow, 2);
    ASSERT_FLOAT_EQ(scale.Scale(), 1.5f);
    // A ratio of 2.5 still gives a ceiling of 2, and the scale is below it, so nothing moves.
    scale.SetDevicePixelRatio(2.5f);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.5f) << "held down by slow frames, it stays down";
    scale.SetDevicePixelRatio(1);
    EXPECT_FLOAT_EQ(scale.Scale(), 1);
    // A ratio that is not a number counts as 1, as it does in the constructor.
    scale.SetDevicePixelRatio(std::nanf(""));
    EXPECT_FLOAT_EQ(scale.Ceiling(), 1);
}

} // namespace
} // namespace Kiln
