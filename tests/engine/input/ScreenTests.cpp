/*
 * Checks on a 1080 by 1920 screen that the insets read back after SetInsets are never negative or
 * NaN, and that opposite insets never add up to more than the screen.
 */
#include "input/Screen.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Screen, InsetsStayWithinTheScreen) {
    const float nan = std::nanf("");
    struct Case {
        Kiln::ScreenInsets given;
        Kiln::ScreenInsets kept;
    };
    // Left is kept before right, so 700 and 700 leave the right 1080 - 700 = 380.
    const Case cases[] = {
        {{.left = 10, .right = 20, .top = 30, .bottom = 40},
         {.left = 10, .right = 20, .top = 30, .bottom = 40}},
        {{.left = -5, .right = nan, .top = -1, .bottom = nan}, {}},
        {{.left = 2000, .right = 10}, {.left = 1080, .right = 0}},     // wider than the screen
        {{.left = 700, .right = 700}, {.left = 700, .right = 380}},    // opposite insets overlap
        {{.top = 1500, .bottom = 1000}, {.top = 920, .bottom = 1000}}, // the bottom is kept first
    };
    for (const Case& c : cases) {
        // A fresh screen for each case, so no earlier insets carry over.
        Kiln::Screen screen(1080, 1920);
        screen.SetInsets(c.given);
        const Kiln::ScreenInsets& kept = screen.Insets();
        EXPECT_EQ(kept, c.kept) << kept.left << " " << kept.right << " " << kept.top << " " << kept.bottom;
    }
}

} // namespace
