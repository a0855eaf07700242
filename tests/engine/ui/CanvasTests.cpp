#include "UiScene.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kiln::Vec2;

TEST(Canvas, ScalesFromItsReferenceResolutionToTheScreen) {
    struct Case {
        Kiln::Screen screen;
        Vec2 reference;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 0, 1},
        {{1080, 1920}, {1080, 1920}, 1, 1},
        {{1920, 1080}, {1080, 1920}, 0, 1920.0f / 1080.0f}, // by width
        {{1920, 1080}, {1080, 1920}, 1, 1080.0f / 1920.0f}, // by height
        {{1920, 1080}, {1080, 1920}, 0.5f, 1},              // the geometric mean of the two
        {{2160, 3840}, {1080, 1920}, 0.5f, 2},
        {{1080, 2400}, {1080, 1920}, 1, 2400.0f / 1920.0f},
        {{1080, 1920}, {1080, 1920}, 7, 1}, // match is clamped to [0, 1]
        {{1920, 1080}, {0, 1920}, 0, 1},    // no usable reference
    };
    for (const Case& c : cases) {
        KilnTests::UiScene scene;
        scene.screen = c.screen;
        // A match of 0 takes the width ratio and 1 the height ratio; 0.5 on the turned screen
        // gives the square root of 1.7778 * 0.5625, which is 1.
        scene.canvas.SetReferenceResolution(c.reference);
        scene.canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scene.canvas.ScaleFactor(), c.scale, 1e-5f)
            << c.screen.Width() << "x" << c.screen.Height() << " match " << c.match;
        // The area is in canvas units, so multiplying by the scale must give the pixels back: 1080
        // x 2400 at scale 1.25 is an area of 864 x 1920.
        const Kiln::Rect area = scene.canvas.CanvasRect();
        EXPECT_NEAR(area.width * c.scale, static_cast<float>(c.screen.Width()), 1e-2f);
        EXPECT_NEAR(area.height * c.scale, static_cast<float>(c.screen.Height()), 1e-2f);
        EXPECT_NEAR(scene.canvasObject.Transform().LossyScale().x, c.scale, 1e-5f);
    }
}

TEST(Canvas, ARootCanvasSitsAtTheScreensLowerLeftCorner) {
    KilnTests::UiScene scene;
    // Layout must overwrite this position.
    scene.canvasObject.Transform().SetPosition({3, 4, 5});
    scene.ui.Layout();
    EXPECT_EQ(scene.canvasObject.Transform().Position(), (Kiln::Vec3{0, 0, 0}));

    Kiln::SceneObject& nested = scene.world.CreateObject("nested", &scene.canvasObject.Transform());
    auto& inner = nested.AddComponent<Kiln::Canvas>();
    EXPECT_TRUE(scene.canvas.IsRoot());
    EXPECT_FALSE(inner.IsRoot());
    EXPECT_EQ(inner.ScaleFactor(), scene.canvas.ScaleFactor());
}

// Insets (a notch at the top, a home bar at the bottom, rounded corners at the sides) keep what is laid
// out on the canvas inside the screen's safe area: stretched panels end at the insets, corner widgets
// keep their offsets from the insets, and nothing changes size.
TEST(Canvas, LaysOutInsideTheScreensInsets) {
    KilnTests::UiScene scene;
    scene.canvas.SetReferenceResolution({540, 960}); // a scale of 2
    Kiln::RectTransform& panel =
        scene.Add("panel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    Kiln::RectTransform& corner = scene.Add("top right", {.anchorMin = {1, 1},
                                                          .anchorMax = {1, 1},
                                                          .pivot = {1, 1},
                                                          .anchoredPosition = {-10, -10},
                                                          .sizeDelta = {50, 20}});
    scene.ui.Layout();
    KilnTests::ExpectRect(panel.ScreenRect(), {0, 0, 1080, 1920}, "no insets: the whole screen");
    KilnTests::ExpectRect(corner.ScreenRect(), {960, 1860, 100, 40}, "no insets: from the screen's corner");

    scene.screen.SetInsets({.left = 30, .right = 40, .top = 120, .bottom = 60});
    scene.ui.Layout();
    EXPECT_FLOAT_EQ(scene.canvas.ScaleFactor(), 2) << "the scale follows the whole screen";
    KilnTests::ExpectRect(panel.ScreenRect(), {30, 60, 1010, 1740}, "the panel within the insets");
    KilnTests::ExpectRect(corner.ScreenRect(), {920, 1740, 100, 40}, "the corner widget within the insets");

    scene.screen.SetInsets({});
    scene.ui.Layout();
    KilnTests::ExpectRect(panel.ScreenRect(), {0, 0, 1080, 1920}, "insets gone: the whole screen again");
}

} // namespace
