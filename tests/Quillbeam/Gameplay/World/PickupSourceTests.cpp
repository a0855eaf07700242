/*
 * Tests how PickupSource lays out a grid of slots and fills them with copies of a template.
 * SourceWorld sets the fields while the object is inactive and then activates it, which lays out
 * the slots. Each CreatePickup call then picks a free slot at random, places a copy and tells the
 * hook, or logs a warning when none is free. A slot becomes free again only once its pickup is
 * really gone, which takes until the next step of the world.
 */
#include "Quillbeam/Gameplay/World/PickupSource.hpp"
#include "Quillbeam/Support/NavigationTestWorld.hpp"

#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

using Kiln::Vec3;
using Quillbeam::Gameplay::World::PickupSource;
using Quillbeam::Models::PickupSlot;

class Gem : public Kiln::Component {};

class GemSource : public PickupSource<Gem> {
public:
    std::vector<Vec3> placedAt; // where each pickup stood when the hook was told

protected:
    // The position is read inside the hook, so these tests also show that a pickup is already in
    // place when the hook runs.
    void OnCreatePickup(Gem& gem) override { placedAt.push_back(gem.Transform().Position()); }
};

// Naming the template inside a requires expression turns a refused type into false instead of a
// compile error, so the refusal of float can be asserted.
template <class T>
concept SourceOf = requires {
    typename PickupSource<T>;
};
static_assert(SourceOf<Gem> && !SourceOf<float>);
static_assert(std::is_abstract_v<PickupSource<Gem>> && !std::is_abstract_v<GemSource>);

// The order of the fields matters, because the tests fill them by position: {4, 2, 1} is width,
// depth and spacing.
struct SourceSettings {
    float maxDistanceX = 4;
    float maxDistanceZ = 2;
    float distanceBetween = 1;
    bool useNavMesh = false;
    Vec3 position{10, 0, 5};
};

// A source made from the settings, copying a gem template of height 2.
struct SourceWorld : NavigationTesting::NavigationTestWorld {
    explicit SourceWorld(SourceSettings settings = {}) {
        Kiln::SceneObject& gem = world.CreateTemplate("Gem");
        gem.AddComponent<Gem>();
        gem.Transform().SetLocalScale({1, 2, 1});
        Kiln::SceneObject& object = world.CreateObject("Source");
        // Kept inactive until every field is set, because the layout reads them when the object
        // becomes active.
        object.SetActive(false);
        object.Transform().SetPosition(settings.position);
        source = &object.AddComponent<GemSource>();
        source->pickupPrefab = &gem;
        source->maxDistanceX = settings.maxDistanceX;
        source->maxDistanceZ = settings.maxDistanceZ;
        source->distanceBetween = settings.distanceBetween;
        source->useNavMesh = settings.useNavMesh;
        object.SetActive(true); // lays out the slots
    }
    int Occupied() const {
        int count = 0;
        for (const PickupSlot& slot : source->Slots()) {
            count += !slot.IsFree();
        }
        return count;
    }
    GemSource* source = nullptr;
};

TEST(PickupSource, TheGridIsLaidOutColumnByColumnWithTheLastRowOnlyWhereTheSumReachesIt) {
    struct Case {
        const char* name;
        SourceSettings settings;
        std::size_t slots;
    };
    // Each axis starts at minus half its length and adds the spacing while the sum is within the
    // other half. 4 by 2 gives 5 columns of 3. With 0.7 over a length of 1 only -0.5 and 0.2 fit,
    // so 2 by 2. A negative length starts beyond its end and gives nothing. In the 0.1 case the
    // rounded sum passes 1.5 just before the last point, so a count worked out by division would
    // not match.
    const Case cases[] = {
        {"4 by 2 by 1", {4, 2, 1}, 15},
        {"a point", {0, 0, 1}, 1},
        {"negative width", {-1, 2, 1}, 0},
        {"negative depth", {2, -0.5f, 1}, 0},
        {"sums fall short", {3, 0, 0.1f}, 30}, // 31 points in exact arithmetic
        {"spacing past the bound", {1, 1, 0.7f}, 4},
    };
    for (const Case& c : cases) {
        SourceWorld w(c.settings);
        EXPECT_EQ(w.source->Slots().size(), c.slots) << c.name;
    }
    SourceWorld grid;
    std::vector<Vec3> positions;
    for (const PickupSlot& slot : grid.source->Slots()) {
        positions.push_back(slot.position);
    }
    // Depth runs fastest, and the positions are offsets around the centre of the grid, without the
    // source's own position.
    const std::vector<Vec3> expected{{-2, 0, -1}, {-2, 0, 0}, {-2, 0, 1}, {-1, 0, -1}, {-1, 0, 0},
                                     {-1, 0, 1},  {0, 0, -1}, {0, 0, 0},  {0, 0, 1},   {1, 0, -1},
                                     {1, 0, 0},   {1, 0, 1},  {2, 0, -1}, {2, 0, 0},   {2, 0, 1}};
    EXPECT_EQ(positions, expected);
}

TEST(PickupSource, ASpacingThatCannotLayOutAGridIsOneErrorAndNoSlots) {
    // None of these would ever reach the far side: 0 stands still, -1 walks away, and 1e-9 is lost
    // when it is added to a float as large as -2.
    for (const float spacing : {0.0f, -1.0f, 1e-9f}) {
        // The capture has to exist before the source, since the error is logged while the slots
        // are laid out.
        Kiln::LogCapture log;
        SourceWorld w({4, 2, spacing});
        EXPECT_TRUE(w.source->Slots().empty()) << spacing;
        EXPECT_EQ(log.Count(Kiln::LogLevel::Error), 1) << spacing;
        EXPECT_TRUE(log.Contains("PickupSource.distanceBetween", Kiln::LogLevel::Error)) << spacing;
        w.source->CreatePickup();
        EXPECT_TRUE(log.Contains("Cannot create pickup, slots full!", Kiln::LogLevel::Warning)) << spacing;
    }
}

TEST(PickupSource, AFullGridRefusesWithTheWarningAndPickupsNeverShareASlot) {
    SourceWorld w({1, 1, 1}); // four slots
    Kiln::LogCapture log;
    for (int i = 0; i < 4; ++i) {
        w.source->CreatePickup();
    }
    EXPECT_EQ(w.Occupied(), 4);
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 0);
    w.source->CreatePickup();
    // One entry in all, so the four pickups that fitted logged nothing at any level.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Cannot create pickup, slots full!");
    EXPECT_EQ(log.Entries()[0].level, Kiln::LogLevel::Warning);
    // Pickups become children of the source; the refused call must not leave a fifth.
    EXPECT_EQ(w.source->Transform().ChildCount(), 4);
}

TEST(PickupSource, AFreedSlotIsReusedFromTheFrameAfterItsPickupWasDestroyed) {
    SourceWorld w({1, 0, 1}); // two slots
    w.source->CreatePickup();
    w.source->CreatePickup();
    // A reference into the source's own list, so the checks below follow the same slot through
    // being freed and filled again.
    PickupSlot& freed = w.source->Slots()[1];
    w.world.Destroy(*freed.obj);
    Kiln::LogCapture log;
    w.source->CreatePickup(); // the same frame: still occupied
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 1);
    w.Step();
    EXPECT_TRUE(freed.IsFree());
    w.source->CreatePickup();
    EXPECT_FALSE(freed.IsFree());
    EXPECT_EQ(freed.obj->Transform().Position(), Vec3(0.5f, 0, 0)); // the slot as a world position
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 1);

    w.source->DestroyPickups();
    // Destruction waits for the step here as well, so both slots still count as taken.
    EXPECT_EQ(w.Occupied(), 2);
    w.Step();
    EXPECT_EQ(w.Occupied(), 0);
}

TEST(PickupSource, EachPickupTakesTheFreeSlotThatOneUniformDrawPicks) {
    SourceWorld w;
    // Seeded like the world's generator, so it gives the same numbers as long as creating a pickup
    // draws exactly once and nothing else draws in between.
    Kiln::Random mirror{w.world.Random().SeedValue()};
    for (int i = 0; i < 15; ++i) {
        std::vector<const PickupSlot*> free;
        for (const PickupSlot& slot : w.source->Slots()) {
            if (slot.IsFree()) {
                free.push_back(&slot);
            }
        }
        // The upper bound is not included, so the draw is a valid index into the free slots, kept
        // in grid order. It must be made before CreatePickup, which takes the slot.
        const PickupSlot* expected =
            free[static_cast<std::size_t>(mirror.Range(0, static_cast<int>(free.size())))];
        w.source->CreatePickup();
        EXPECT_TRUE(expected->obj) << "pickup " << i;
        EXPECT_EQ(w.source->placedAt.back(), expected->position) << "pickup " << i;
    }
}

TEST(PickupSource, OnTheNavigationMeshAPickupRestsOnItAndWithoutAPointNearItIsPlacedWithAWarning) {
    SourceWorld w({4, 2, 1, true});
    w.Floor(0, 20, 0, 20, 2); // under the whole grid around the source at (10, 0, 5)
    w.source->CreatePickup();
    // Takes off the source's position and the resting height of 3, which is the floor at 2 plus
    // half of the gem's 2. What is left is the slot's offset.
    const Vec3 slot = w.source->placedAt.back() - Vec3(10, 3, 5);
    EXPECT_EQ(slot.y, 0);
    EXPECT_EQ(w.source->placedAt.back().y, 3); // the floor plus half the gem's height

    SourceWorld far({4, 2, 1, true, {100, 0, 100}});
    far.Floor(0, 20, 0, 20, 2); // more than 20 units away
    Kiln::LogCapture log;
    far.source->CreatePickup();
    far.source->CreatePickup();
    // This warning comes with each pickup, not just the first, and the pickup is still placed.
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("no navigation mesh within 20 units of the slot", Kiln::LogLevel::Warning));
    const Vec3 placed = far.source->placedAt.front();
    EXPECT_EQ(placed.y, 1); // the slot's centre (y 0) plus half the height
    EXPECT_NEAR(placed.x, 100, 2.0001f);
    EXPECT_NEAR(placed.z, 100, 1.0001f);
}

} // namespace
