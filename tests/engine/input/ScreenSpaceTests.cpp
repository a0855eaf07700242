#include "input/ScreenSpace.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Kiln::Screen;
using Kiln::ScreenSpace;
using Kiln::Vec2;

TEST(Screen, HeadlessIsPortraitPhone) {
    EXPECT_EQ(Screen().Width(), 1080);
    EXPECT_EQ(Screen().Height(), 1920);
    EXPECT_EQ(Screen().Size(), Vec2(1080, 1920));
}

struct Conversion {
    Vec2 window;
    float scale;
    Screen game;
    Vec2 windowPoint;
    Vec2 gamePoint;
};

TEST(ScreenSpace, ConversionTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Conversion cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}, {0, 0}, {0, 1920}},       // native portrait: top-left corner
        {{1080, 1920}, 1.0f, {1080, 1920}, {1080, 1920}, {1080, 0}}, // bottom-right corner
        {{720, 1280}, 1.5f, {1080, 1920}, {360, 640}, {540, 960}},   // centre of a smaller phone
        {{1440, 2560}, 0.75f, {1080, 1920}, {100, 2560}, {75, 0}},   // dense phone, bottom edge
        {{1920, 1080}, 1.0f, {1920, 1080}, {1920, 0}, {1920, 1080}}, // landscape: height is the short side
        {{1280, 720}, 1.5f, {1920, 1080}, {10, 20}, {15, 1050}},     // landscape window
        {{1366, 768}, 1.40625f, {1921, 1080}, {0, 768}, {0, 0}},     // odd aspect rounds the long side
        {{540, 540}, 2.0f, {1080, 1080}, {270, 135}, {540, 810}},    // square
        {{0, 0}, 1080.0f, {1080, 1080}, {0, 0}, {0, 1080}},          // minimised: one pixel
        {{nan, 500}, 1080.0f, {1080, 540000}, {0, 0}, {0, 540000}},  // garbage side counts as one pixel
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window.x << " x " << c.window.y);
        const ScreenSpace space(c.window);
        EXPECT_FLOAT_EQ(space.Scale(), c.scale);
        EXPECT_EQ(space.GameScreen(), c.game);
        const Vec2 converted = space.ToGame(c.windowPoint);
        EXPECT_FLOAT_EQ(converted.x, c.gamePoint.x);
        EXPECT_FLOAT_EQ(converted.y, c.gamePoint.y);
    }
}

TEST(ScreenSpace, SameDragIsTheSameGameDistanceOnEveryDensity) {
    // A quarter of the short side, dragged to the right, on three windows of one aspect.
    for (float shortSide : {360.0f, 1080.0f, 1440.0f}) {
        const ScreenSpace space({shortSide, shortSide * 16 / 9});
        const Vec2 from = space.ToGame({0, 0});
        const Vec2 to = space.ToGame({shortSide / 4, 0});
        EXPECT_FLOAT_EQ(to.x - from.x, 270.0f) << shortSide;
    }
}

} // namespace
