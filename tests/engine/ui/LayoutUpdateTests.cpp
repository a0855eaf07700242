// Layout runs only on change; these follow a layout through the changes it must still see.
#include "UiScene.hpp"

#include <gtest/gtest.h>

namespace {

using KilnTests::ExpectRect;
using KilnTests::Placement;
using KilnTests::UiScene;

// A 400 square in the lower left corner with a badge in its upper right, and a 200 square in the
// upper right corner of the screen; a 50 square child of the left panel near its centre.
struct TwoPanels : UiScene {
    TwoPanels() { Settle(); }
    void Settle() {
        for (int frame = 0; frame < 3; ++frame) {
            ui.Layout();
        }
    }
    Kiln::RectTransform& left = Add("left", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
    Kiln::RectTransform& right = Add("right", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 200}});
    Kiln::RectTransform& badge = Add("badge", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40}}, &left.Object());
    Kiln::RectTransform& child =
        Add("child", {.anchoredPosition = {10, 0}, .sizeDelta = {50, 50}}, &left.Object());
};

TEST(LayoutUpdates, FollowAnAnchoredPositionAScreenResizeAndARe_parenting) {
    TwoPanels scene;
    ExpectRect(scene.child.ScreenRect(), {185, 175, 50, 50}, "first layout");

    scene.child.SetAnchoredPosition({-20, 30});
    scene.Settle();
    ExpectRect(scene.child.ScreenRect(), {155, 205, 50, 50}, "new anchored position");

    scene.screen = Kiln::Screen(2160, 1920); // scale 2, canvas area 1080 x 960
    scene.Settle();
    ExpectRect(scene.right.ScreenRect(), {1760, 1520, 400, 400}, "right panel after the resize");
    ExpectRect(scene.child.ScreenRect(), {310, 410, 100, 100}, "child after the resize");

    scene.child.Transform().SetParent(&scene.right.Transform(), false);
    scene.Settle();
    ExpectRect(scene.child.ScreenRect(), {1870, 1730, 100, 100}, "child under the right panel");
    EXPECT_FLOAT_EQ(scene.child.AnchoredPosition().x, -20);
    EXPECT_FLOAT_EQ(scene.child.AnchoredPosition().y, 30);

    scene.right.SetSizeDelta({300, 300});
    ExpectRect(scene.child.ScreenRect(), {1770, 1630, 100, 100}, "child follows its new parent's size");
}

TEST(LayoutUpdates, AnInactivePanelCatchesUpWithTheScreenWhenActivated) {
    TwoPanels scene;
    scene.left.Object().SetActive(false);
    scene.screen = Kiln::Screen(2160, 1920);
    scene.Settle();
    scene.left.Object().SetActive(true);
    ExpectRect(scene.badge.ScreenRect(), {720, 720, 80, 80}, "badge after activation");
}

TEST(LayoutUpdates, AChildFollowsWhenItsParentRectTransformGoes) {
    TwoPanels scene;
    scene.world.Destroy(scene.left); // the component only: the child now has an empty rect above it
    scene.world.FlushDestroyed();
    scene.Settle();
    // The anchor reference is the left object's origin (the canvas's corner); the offset (10, 0) is kept.
    ExpectRect(scene.child.ScreenRect(), {10 - 25, -25, 50, 50}, "child with no rect above");
}

} // namespace
