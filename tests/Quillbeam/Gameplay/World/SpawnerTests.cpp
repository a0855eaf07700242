/*
 * Tests the timing and bookkeeping of Spawner with a subclass that notes each coin and the time it
 * came. Spawn adds to a number of copies still owed; one copy is made inside the call or, if a
 * routine is already at work on owed copies, left to that routine. SpawnerWorld moves time forward
 * frame by frame, and the tests compare the rounded spawn times with the expected seconds.
 */
#include "Quillbeam/Gameplay/World/Spawner.hpp"
#include "Quillbeam/Support/NavigationTestWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

namespace {

using Kiln::Vec3;
using Quillbeam::Gameplay::World::Spawner;

class Coin : public Kiln::Component {};

class CoinSpawner : public Spawner<Coin> {
public:
    std::vector<Coin*> told;
    std::vector<double> times;

protected:
    void OnSpawn(Coin& coin) override {
        // The copy must be in the list before the hook is told, so that a hook can rely on
        // SpawnedObjects().
        EXPECT_EQ(SpawnedObjects().back().Get(), &coin); // already in the list
        told.push_back(&coin);
        times.push_back(Now());
    }
};

// Leaves OnSpawn out and so stays abstract; it is there only for the assertion below.
class Forgetful : public Spawner<Coin> {};

template <class T>
concept SpawnerOf = requires {
    typename Spawner<T>;
};
static_assert(SpawnerOf<Coin> && !SpawnerOf<int> && !SpawnerOf<Kiln::Transform>);
static_assert(std::is_abstract_v<Forgetful> && !std::is_abstract_v<CoinSpawner>);

// A spawner at (3, 1, 7), turned, below a parent, copying a coin template every 2 seconds.
struct SpawnerWorld : NavigationTesting::NavigationTestWorld {
    SpawnerWorld() {
        Kiln::SceneObject& coin = world.CreateTemplate("Coin");
        coin.AddComponent<Coin>();
        Kiln::SceneObject& parent = world.CreateObject("Parent");
        parent.Transform().SetPosition({3, 1, 7});
        Kiln::SceneObject& object = world.CreateObject("Spawner", &parent.Transform());
        // The turn and the parent are there to be ignored: a copy takes the spawner's world
        // position but neither its rotation nor its parent.
        object.Transform().SetLocalEulerAngles({0, 40, 0});
        spawner = &object.AddComponent<CoinSpawner>();
        spawner->spawnPrefab = &coin;
        spawner->spawnTime = 2;
    }
    // Frames until the world's time reaches `seconds`.
    void RunUntil(double seconds) {
        // The small slack keeps a sum of frame times that falls just short of the target from
        // costing an extra frame.
        while (world.Time().time + 1e-9 < seconds) {
            Step();
        }
    }
    std::vector<long> SpawnSeconds() const {
        std::vector<long> seconds;
        for (double t : spawner->times) {
            // Rounded, because a copy may come a frame off the exact second.
            seconds.push_back(std::lround(t));
        }
        return seconds;
    }

    CoinSpawner* spawner = nullptr;
};

TEST(Spawner, CopiesOneAtOnceAndTheRestSpawnTimeApartAtItsPositionAtTheTop) {
    SpawnerWorld w;
    w.spawner->Spawn(3);
    ASSERT_EQ(w.spawner->told.size(), 1u); // inside the call
    w.RunUntil(10);
    EXPECT_EQ(w.SpawnSeconds(), (std::vector<long>{0, 2, 4}));
    ASSERT_EQ(w.spawner->SpawnedObjects().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        Coin* coin = w.spawner->SpawnedObjects()[i].Get();
        EXPECT_EQ(coin, w.spawner->told[i]);
        EXPECT_EQ(coin->Transform().Position(), Vec3(3, 1, 7));
        EXPECT_EQ(coin->Transform().Rotation(), Kiln::QuatIdentity);
        EXPECT_EQ(coin->Transform().Parent(), nullptr);
    }
}

TEST(Spawner, MoreOwedWhileRunningAreTakenOverAndOneInTheLastWaitStartsASecondRoutine) {
    SpawnerWorld w;
    w.spawner->Spawn(2);
    w.RunUntil(1);
    w.spawner->Spawn(2); // one still owed: the running routine takes these over
    EXPECT_EQ(w.routines.Count(), 1u);
    w.RunUntil(12);
    // One copy at 0 leaves one owed, and the call at 1 makes that three. The first routine goes on
    // at its own pace with 2, 4 and 6.
    EXPECT_EQ(w.SpawnSeconds(), (std::vector<long>{0, 2, 4, 6}));

    SpawnerWorld last;
    last.spawner->Spawn(1);
    last.RunUntil(1);       // the routine waits its last 2 seconds with nothing owed
    last.spawner->Spawn(2); // a second routine spawns at once...
    EXPECT_EQ(last.routines.Count(), 2u);
    last.RunUntil(10); // ...and the first takes the next when it wakes
    // The second routine spawns at 1 and leaves one owed. The first wakes at 2 and takes it, so
    // the second finds nothing at 3.
    EXPECT_EQ(last.SpawnSeconds(), (std::vector<long>{0, 1, 2}));
}

TEST(Spawner, AfterTheEngineStoppedItsRoutineTheNextSpawnStartsOneAndNothingOwedIsLost) {
    SpawnerWorld w;
    w.spawner->Spawn(3);
    w.RunUntil(1);
    w.spawner->Object().SetActive(false); // stops the routine with two spawns owed
    w.spawner->Object().SetActive(true);
    w.RunUntil(5);
    // Being active again does not restart the routine; the two owed copies wait for the next
    // Spawn.
    EXPECT_EQ(w.spawner->told.size(), 1u);
    w.spawner->Spawn(1);
    w.RunUntil(12);
    // The new call makes three owed: one at once at 5, the others at 7 and 9.
    EXPECT_EQ(w.SpawnSeconds(), (std::vector<long>{0, 5, 7, 9}));
}

TEST(Spawner, DestroyingTheSpawnedObjectsKeepsTheListAndMeetsDestroyedEntriesCalmly) {
    SpawnerWorld w;
    w.spawner->spawnTime = 0.5f;
    w.spawner->Spawn(3);
    w.RunUntil(2);
    ASSERT_EQ(w.spawner->SpawnedObjects().size(), 3u);
    // One coin goes without the spawner's doing, so DestroySpawnedObjects meets an entry that is
    // already empty.
    w.world.Destroy(w.spawner->SpawnedObjects()[1]->Object());
    w.Step();
    w.spawner->DestroySpawnedObjects();
    w.Step();
    // The list keeps its empty entries, so its size is the number ever spawned, not the number
    // alive.
    EXPECT_EQ(w.spawner->SpawnedObjects().size(), 3u);
    for (const Kiln::Ref<Coin>& coin : w.spawner->SpawnedObjects()) {
        EXPECT_FALSE(coin);
    }
    w.spawner->DestroySpawnedObjects();
    w.Step();
    // The template bears the same name, so this also shows that a search by name does not find
    // templates.
    EXPECT_EQ(w.world.FindByName("Coin"), nullptr);
}

} // namespace
