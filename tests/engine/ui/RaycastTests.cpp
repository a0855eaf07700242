/*
 * Checks which UI elements a raycast at a screen point reports, and in what order, first on one
 * canvas and then over several. The fixture stacks elements of different sizes and settings on the
 * screen's centre, so a single point tests both the filtering and the order. Casts write into one
 * reused list, and Names turns it into strings to compare.
 */
#include "UiScene.hpp"
#include "support/AllocationCounter.hpp"

#include "ui/Button.hpp"
#include "ui/TextLabel.hpp"
#include "ui/UIRaycaster.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Kiln::UIRaycastHit;
using Kiln::Vec2;

std::vector<std::string> Names(const std::vector<UIRaycastHit>& hits) {
    std::vector<std::string> names;
    names.reserve(hits.size());
    for (const UIRaycastHit& hit : hits) {
        // A hit may hold no object, so it gets a placeholder name instead of a null access.
        names.push_back(hit.object ? hit.object->Name() : "<gone>");
    }
    return names;
}

// Everything is centred on the screen's centre (540, 960), in draw order: A (400 wide), B (200) with its
// child C (50), then D (inactive), E (image that ignores raycasts), F (a plain label), G (a bare button).
class Raycast : public testing::Test {
protected:
    Raycast() {
        scene.AddImage("A", 400);
        Kiln::SceneObject& b = scene.AddImage("B", 200);
        scene.AddImage("C", 50, &b);
        d = &scene.AddImage("D", 400);
        d->SetActive(false);
        scene.AddImage("E", 400).GetComponent<Kiln::Image>()->SetRaycastTarget(false);
        // The label is added with its default settings, which leave it out of the hits until a
        // test makes it a raycast target.
        scene.Add("F", {.sizeDelta = {400, 400}}).Object().AddComponent<Kiln::TextLabel>();
        scene.Add("G", {.sizeDelta = {20, 20}}).Object().AddComponent<Kiln::Button>();
        raycaster = &scene.canvasObject.AddComponent<Kiln::UIRaycaster>();
    }

    std::vector<std::string> Cast(Vec2 point) {
        raycaster->Raycast(point, hits);
        return Names(hits);
    }

    KilnTests::UiScene scene;
    Kiln::UIRaycaster* raycaster = nullptr;
    Kiln::SceneObject* d = nullptr;
    std::vector<UIRaycastHit> hits{{}, {}}; // replaced by each cast
};

TEST_F(Raycast, HitsComeTopmostFirst) {
    EXPECT_EQ(Cast({540, 960}), (std::vector<std::string>{"G", "C", "B", "A"}));
    // At 90 to the right only the wide elements are reached: B extends 100 from the centre and A
    // 200, while C ends at 25 and G at 10.
    EXPECT_EQ(Cast({540 + 90, 960}), (std::vector<std::string>{"B", "A"}));
    // Exactly the lower right corner of A, whose half width and half height are 200.
    EXPECT_EQ(Cast({540 + 200, 960 - 200}), (std::vector<std::string>{"A"})); // edges count
    EXPECT_TRUE(Cast({10, 10}).empty());
    // The list held two entries before the first cast and four after it, so a cast that hits
    // nothing must also empty it.
    EXPECT_EQ(hits.size(), 0u);
}

TEST_F(Raycast, OnlyActiveEnabledTargetsAreHit) {
    d->SetActive(true);
    // Disabling the image takes only B itself out. Its child C is still hit, unlike below, where
    // the whole object is made inactive.
    scene.world.FindByName("B")->GetComponent<Kiln::Image>()->SetEnabled(false);
    scene.world.FindByName("F")->GetComponent<Kiln::TextLabel>()->SetRaycastTarget(true);
    EXPECT_EQ(Cast({540, 960}), (std::vector<std::string>{"G", "F", "D", "C", "A"}));
    scene.world.FindByName("B")->SetActive(false); // hides its child too
    EXPECT_EQ(Cast({540, 960}), (std::vector<std::string>{"G", "F", "D", "A"}));
}

TEST_F(Raycast, TheUiSystemPutsHigherSortingOrdersOnTop) {
    Kiln::SceneObject& overlayObject = scene.world.CreateObject("Overlay");
    overlayObject.AddComponent<Kiln::Canvas>().SetSortingOrder(1);
    scene.AddImage("popup", 100, &overlayObject);
    // Created last but with the lowest order, so its backdrop must come last: the sorting order
    // outweighs the order of creation.
    Kiln::SceneObject& lowObject = scene.world.CreateObject("Low");
    lowObject.AddComponent<Kiln::Canvas>().SetSortingOrder(-1);
    scene.AddImage("backdrop", 1000, &lowObject);

    scene.ui.Raycast({540, 960}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"popup", "G", "C", "B", "A", "backdrop"}));
    overlayObject.SetActive(false);
    scene.ui.Raycast({540, 960}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"G", "C", "B", "A", "backdrop"}));
}

// Canvases of equal sorting order: the later added is on top. A cast over them, once its lists have
// grown, allocates nothing: it runs at every touch.
TEST_F(Raycast, EqualSortingOrdersPutTheLaterAddedOnTopWithoutAllocating) {
    // The orders are mixed on purpose, so the canvases have to be sorted. The three with order 1
    // come out as third, second, first, and "Middle" with 0 lands above the fixture's own canvas,
    // which was added earlier.
    const std::pair<const char*, int> canvases[] = {
        {"Overlay", 1}, {"Low", -1}, {"Second overlay", 1}, {"Middle", 0}, {"Third overlay", 1}};
    for (const auto& [name, order] : canvases) {
        Kiln::SceneObject& object = scene.world.CreateObject(name);
        object.AddComponent<Kiln::Canvas>().SetSortingOrder(order);
        scene.AddImage(std::string(name) + " image", 100, &object);
    }
    // This first cast lets the lists grow to the size they need. The counter starts after it and
    // sees only the repeat.
    scene.ui.Raycast({540, 960}, hits);
    const KilnTests::AllocationCounter allocations;
    scene.ui.Raycast({540, 960}, hits);
    // Checked before the names are compared, because Names allocates strings of its own.
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(Names(hits),
              (std::vector<std::string>{"Third overlay image", "Second overlay image", "Overlay image",
                                        "Middle image", "G", "C", "B", "A", "Low image"}));
}

} // namespace
