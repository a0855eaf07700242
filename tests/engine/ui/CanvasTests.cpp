/*
 * Checks how a canvas turns screen pixels into canvas units and where a root canvas puts itself.
 * Each test builds a UiScene, changes the screen or canvas settings and reads the results back.
 * Scale and area are read without a Layout call, while the canvas object's position is checked
 * only after one.
 */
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

} // namespace
