/*
 * Checks how anchors, pivot, offset and size become a screen rectangle, and how that mapping runs
 * backwards when a Transform is moved directly. Most tests add rects through UiScene and compare
 * pixels on its 1080 x 1920 screen, where the scale is 1. Several read results straight after a
 * change, without calling Layout, so those reads must already be up to date.
 */
#include "UiScene.hpp"

#include "render/Camera.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::Rect;
using Kiln::Vec2;
using Kiln::Vec3;
using KilnTests::ExpectRect;
using KilnTests::Placement;
using KilnTests::UiScene;

// Compares to within a thousandth of a unit; callers with a 3D position drop its z first.
void ExpectPoint(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRectOnTheScreen) {
    struct Case {
        const char* name;
        Placement placement;
        Rect screenRect;
        Vec2 position; // the pivot, where the Transform stands
    };
    // The pivot lands at the anchor plus the offset, and the rect extends around it. For the upper
    // right corner, (1080, 1920) + (-10, -20) gives the pivot (1070, 1900), and taking off the
    // full size of 100 x 50 gives (970, 1850). Where the anchors are apart, sizeDelta is added to
    // the distance between them: 1080 - 40 = 1040 wide.
    const Case cases[] = {
        {"centred", {.sizeDelta = {100, 50}}, {490, 935, 100, 50}, {540, 960}},
        {"lower left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50}, {10, 20}},
        {"upper right corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
         {970, 1850, 100, 50},
         {1070, 1900}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         {20, 20, 1040, 1880},
         {540, 960}},
        {"bar along the top",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 200}},
         {0, 1710, 1080, 200},
         {540, 1910}},
        {"pivot at its upper left",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {5, 5}, {200, 100}},
         {545, 865, 200, 100},
         {545, 965}},
    };
    for (const Case& c : cases) {
        UiScene scene;
        Kiln::RectTransform& rect = scene.Add(c.name, c.placement);
        ExpectRect(rect.ScreenRect(), c.screenRect, c.name);
        ExpectPoint(Vec2{rect.Transform().Position()}, c.position, c.name);
        ExpectPoint(rect.AnchoredPosition(), c.placement.anchoredPosition, c.name);
    }
}

TEST(RectTransform, ChildrenAnchorToTheirParentsRect) {
    UiScene scene;
    Kiln::RectTransform& box = scene.Add("box", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}});
    Kiln::RectTransform& inner =
        scene.Add("inner", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}}, &box.Object());
    Kiln::RectTransform& fill =
        scene.Add("fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &box.Object());
    ExpectRect(inner.ScreenRect(), {975, 1855, 10, 10}, "inner");
    ExpectRect(fill.ScreenRect(), {970, 1850, 100, 50}, "fill");

    // The box's pivot is its upper right corner, so (1070, 1900) stays put and the box grows left
    // and down to (870, 1800). Inner keeps its offset of 5 from that lower left corner, and fill
    // takes the whole new size.
    box.SetSizeDelta({200, 100}); // the children follow at once
    ExpectRect(inner.ScreenRect(), {875, 1805, 10, 10}, "inner after resize");
    ExpectRect(fill.ScreenRect(), {870, 1800, 200, 100}, "fill after resize");
}

TEST(RectTransform, MovesThroughTheTransformBecomeItsAnchoredPosition) {
    UiScene scene;
    Kiln::RectTransform& badge = scene.Add("badge", {.sizeDelta = {80, 80}});
    badge.Transform().SetPosition({100, 200, 7}); // as a world-to-screen result would be given
    // The anchor is the screen's centre, so the offset is 100 - 540 = -440 and 200 - 960 = -760.
    ExpectPoint(badge.AnchoredPosition(), {-440, -760}, "read at once");
    scene.ui.Layout();
    // Layout must keep the moved place, and its z of 7, rather than restore the old offset.
    EXPECT_EQ(badge.Transform().Position(), (Vec3{100, 200, 7}));
    ExpectRect(badge.ScreenRect(), {60, 160, 80, 80}, "rect around the new place");

    badge.SetAnchoredPosition({10, 0});
    ExpectPoint(Vec2{badge.Transform().Position()}, {550, 960}, "set anchored position");
}

TEST(RectTransform, AnotherScreenShapeKeepsAnchoredPositionsAndMovesWithTheAnchors) {
    UiScene scene;
    scene.canvas.SetMatchWidthOrHeight(1); // scale by height
    Kiln::RectTransform& corner = scene.Add("corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}});
    scene.screen = Kiln::Screen(1920, 1080);
    scene.ui.Layout();
    const float s = 1080.0f / 1920.0f;
    EXPECT_NEAR(scene.canvas.ScaleFactor(), s, 1e-6f);
    // Offset and size both shrink with the scale: the left edge is 1920 less 10 * s of offset and
    // 100 * s of width, and the bottom is 1080 less 20 * s and 50 * s.
    ExpectRect(corner.ScreenRect(), {1920 - 110 * s, 1080 - 70 * s, 100 * s, 50 * s}, "landscape");
    ExpectPoint(corner.AnchoredPosition(), {-10, -20}, "anchored position kept");
}

TEST(RectTransform, CopiesMadeAtAPositionStayThereAndOthersFollowTheirLayout) {
    UiScene scene;
    Kiln::SceneObject& panel = scene.Add("panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).Object();
    Kiln::SceneObject& coin = scene.world.CreateTemplate("coin");
    auto& layout = coin.AddComponent<Kiln::RectTransform>();
    layout.SetAnchoredPosition({300, 400});

    // The position given to Copy is a world position and wins over the template's anchored
    // position of (300, 400), also after the next layout.
    Kiln::SceneObject& placed =
        scene.world.Copy(coin, Vec3{100, 200, 0}, Kiln::QuatIdentity, &panel.Transform());
    EXPECT_EQ(placed.Transform().Position(), (Vec3{100, 200, 0}));
    scene.ui.Layout();
    EXPECT_EQ(placed.Transform().Position(), (Vec3{100, 200, 0}));

    // Without a position the copy follows its anchored position from the panel's centre: 540 + 300
    // = 840 and 960 + 400 = 1360.
    Kiln::SceneObject& laidOut = scene.world.Copy(coin, &panel.Transform());
    ExpectPoint(Vec2{laidOut.Transform().Position()}, {840, 1360}, "declared layout");
}

TEST(RectTransform, AWorldToScreenResultGivenAsItIsShowsThere) {
    UiScene scene;
    scene.screen = Kiln::Screen(1920, 1080);
    scene.canvas.SetMatchWidthOrHeight(0.25f);
    scene.ui.Layout();
    auto& camera = scene.world.CreateObject("camera").AddComponent<Kiln::Camera>();
    camera.Transform().SetPosition({0, 5, -10});
    camera.Transform().LookAt({0, 0, 0});
    Kiln::RectTransform& badge = scene.Add("badge", {.sizeDelta = {40, 40}});

    const Vec3 screenPoint = camera.WorldToScreenPoint({1.5f, 1, 2});
    // The camera's result goes in unconverted, so a root canvas's world x and y must be screen
    // pixels whatever its scale.
    badge.Transform().SetPosition(screenPoint);
    ExpectPoint(badge.ScreenRect().Center(), Vec2{screenPoint}, "shown where the camera sees it");
    EXPECT_TRUE(badge.ContainsScreenPoint(Vec2{screenPoint}));
}

} // namespace
