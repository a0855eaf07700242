/*
 * These tests drive an ObjectPooler through a small hand-stepped world, PoolWorld, instead of a
 * running engine. Its constructor builds two templates and a pooler with three "Effect" copies and
 * two "Other" copies, but the copies appear only once the first Step has run the first-frame work.
 * Tests therefore step once, note the copies in order and compare what Spawn returns with that
 * list. SpawnProbe counts how often a copy was told of being handed out.
 */
#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Driftmark/Interfaces/IPooledObject.hpp"
#include "core/Log.hpp"
#include "scene/CurrentWorld.hpp"
#include "scene/World.hpp"
#include "time/Routines.hpp"
#include "time/TimedCalls.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace {

using Driftmark::Gameplay::ObjectPooler;

// Counts how often its copy was handed out.
class SpawnProbe : public Kiln::Component, public Driftmark::Interfaces::IPooledObject {
public:
    int spawns = 0;
    void OnSpawn() override { ++spawns; }
};

// A type of its own lets a test read the second pooled component's count apart from the first
// one's.
class SecondProbe : public SpawnProbe {};

class PoolWorld {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    PoolWorld() {
        prefab = &world.CreateTemplate("Effect");
        // The template's own offset, together with the moved and turned holder below, makes a
        // local placement mistaken for a world one show up in the position checks.
        prefab->Transform().SetLocalPosition({0, 5, 0});
        prefab->AddComponent<SpawnProbe>();
        prefab->AddComponent<SecondProbe>();
        other = &world.CreateTemplate("Other");
        world.BeginBatch();
        Kiln::SceneObject& holder = world.CreateObject("Pool");
        holder.Transform().SetPosition({10, 0, 0});
        holder.Transform().SetEulerAngles({0, 90, 0});
        pooler = &holder.AddComponent<ObjectPooler>();
        // The list is assigned inside the batch, after the component was added but before
        // EndBatch.
        pooler->pools = {{"Effect", prefab, 3}, {"Other", other, 2}};
        world.EndBatch();
    }
    // The destructor body runs before the members go, so the objects are cleared while the
    // current-world scope, the timed calls and the routines still exist.
    ~PoolWorld() { world.Clear(); }

    // Runs one frame by hand. Timed calls and routines update between the frame and the
    // after-frame work, destroyed objects are flushed after that, and the clock moves last, so
    // everything in a step sees the time at which the step began.
    void Step(float seconds = FrameTime) {
        world.Time().deltaTime = seconds;
        world.RunFirstFrameSteps();
        world.RunFrame();
        calls.Update();
        routines.Update();
        world.RunAfterFrame();
        world.FlushDestroyed();
        world.Time().time += seconds;
    }
    void StepSeconds(double seconds) {
        // Half a frame is taken off so that rounding in the summed time can't add or drop a step.
        // For one second the loop stops at about 0.992: 59 steps reach 0.983 and go on, 60 steps
        // reach 1.0 and stop.
        const double end = world.Time().time + seconds - FrameTime / 2;
        while (world.Time().time < end) {
            Step();
        }
    }

    // The copies of a pool, in the order the pooler made them (its children named after the template).
    std::vector<Kiln::SceneObject*> Copies(const std::string& name) const {
        std::vector<Kiln::SceneObject*> found;
        // Only direct children of the pooler are looked at, so a copy handed out under another
        // parent is missing. Tests take this list before they spawn.
        for (Kiln::Transform* child : pooler->Transform().Children()) {
            if (child->Object().Name() == name) {
                found.push_back(&child->Object());
            }
        }
        return found;
    }
    Kiln::SceneObject* Spawn(const std::string& tag, Kiln::Vec3 position = {0, 0, 0},
                             Kiln::Transform* parent = nullptr) {
        return pooler->SpawnFromPool(tag, position, Kiln::QuatIdentity, parent);
    }

    // The order of these members matters: the scope, the timed calls and the routines are built on
    // the world, so it must be made before them and destroyed after them.
    Kiln::World world{3};
    Kiln::CurrentWorld::Scope current{world}; // as an engine makes its world current while it runs
    Kiln::TimedCalls calls{world};
    Kiln::Routines routines{world};
    Kiln::SceneObject* prefab = nullptr;
    Kiln::SceneObject* other = nullptr;
    ObjectPooler* pooler = nullptr;
};

TEST(ObjectPooler, RegistersAtCreationAndLetsGoAtDestruction) {
    PoolWorld pool;
    EXPECT_EQ(ObjectPooler::Instance(), pool.pooler);
    pool.world.Destroy(pool.pooler->Object());
    pool.world.FlushDestroyed();
    EXPECT_EQ(ObjectPooler::Instance(), nullptr);
}

TEST(ObjectPooler, EachWorldFindsItsOwnPooler) {
    PoolWorld first;
    PoolWorld second; // current from here on
    EXPECT_EQ(ObjectPooler::Instance(), second.pooler);
    {
        // While this scope lasts the first world is current. When it closes the second is current
        // again, and as its pooler was destroyed meanwhile, the last check finds none.
        Kiln::CurrentWorld::Scope inFirst(first.world);
        EXPECT_EQ(ObjectPooler::Instance(), first.pooler);
        second.world.Destroy(second.pooler->Object());
        second.world.FlushDestroyed();
        EXPECT_EQ(ObjectPooler::Instance(), first.pooler) << "another world's pooler going changes nothing";
    }
    EXPECT_EQ(ObjectPooler::Instance(), nullptr);
}

TEST(ObjectPooler, FillsBeforeTheFirstFrameWithInactiveCopiesUnderItself) {
    PoolWorld pool;
    EXPECT_TRUE(pool.Copies("Effect").empty()) << "nothing is made at creation";
    pool.Step();
    const auto effects = pool.Copies("Effect");
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(pool.Copies("Other").size(), 2u);
    for (Kiln::SceneObject* copy : effects) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_FALSE(copy->IsTemplate());
        // Filling a pool must not count as handing out, so the probe is still at zero.
        EXPECT_EQ(copy->GetComponent<SpawnProbe>()->spawns, 0);
    }
}

TEST(ObjectPooler, HandsOutInAFixedCycleAndReplacesACopyStillInUse) {
    PoolWorld pool;
    pool.Step();
    const auto copies = pool.Copies("Effect");
    Kiln::SceneObject* a = pool.Spawn("Effect", {1, 0, 0});
    Kiln::SceneObject* b = pool.Spawn("Effect", {2, 0, 0});
    Kiln::SceneObject* c = pool.Spawn("Effect", {3, 0, 0});
    EXPECT_EQ(a, copies[0]);
    EXPECT_EQ(b, copies[1]);
    EXPECT_EQ(c, copies[2]);
    a->SetActive(false); // its effect ended and someone switched it off: it is reused all the same
    // With three copies the fourth request wraps round to the first, which is moved, switched on
    // again and told of its second spawn.
    Kiln::SceneObject* fourth = pool.Spawn("Effect", {4, 0, 0});
    EXPECT_EQ(fourth, a);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_NEAR(glm::distance(a->Transform().Position(), Kiln::Vec3(4, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(b->Transform().Position(), Kiln::Vec3(2, 0, 0)), 0, 1e-5)
        << "the others stay where they were";
    EXPECT_EQ(a->GetComponent<SpawnProbe>()->spawns, 2);
}

TEST(ObjectPooler, PlacesACopyAtTheWorldPlacementUnderThePoolerOrTheGivenParent) {
    PoolWorld pool;
    pool.Step();
    const Kiln::Quat turned = glm::angleAxis(glm::radians(30.0f), Kiln::Vec3(1, 0, 0));
    Kiln::SceneObject* loose = pool.pooler->SpawnFromPool("Effect", {1, 2, 3}, turned);
    EXPECT_EQ(loose->Transform().Parent(), &pool.pooler->Transform());
    EXPECT_NEAR(glm::distance(loose->Transform().Position(), Kiln::Vec3(1, 2, 3)), 0, 1e-5);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(loose->Transform().Rotation(), turned)), 1, 1e-5);

    Kiln::SceneObject& holder = pool.world.CreateObject("Holder");
    holder.Transform().SetPosition({-4, 0, 0});
    // Under this parent the world point (5, 5, 5) is the local point (4.5, 2.5, 2.5), so a
    // position written as local would fail the check below.
    holder.Transform().SetLocalScale({2, 2, 2});
    Kiln::SceneObject* held = pool.Spawn("Effect", {5, 5, 5}, &holder.Transform());
    EXPECT_EQ(held->Transform().Parent(), &holder.Transform());
    EXPECT_NEAR(glm::distance(held->Transform().Position(), Kiln::Vec3(5, 5, 5)), 0, 1e-5);
}

TEST(ObjectPooler, TellsOnlyTheFirstPooledComponentOfTheCopy) {
    PoolWorld pool;
    pool.Step();
    Kiln::SceneObject* copy = pool.Spawn("Effect");
    EXPECT_EQ(copy->GetComponent<SpawnProbe>()->spawns, 1);
    // The probe that was added to the template first is the one told; the second stays at zero
    // although it implements the same interface.
    EXPECT_EQ(copy->GetComponent<SecondProbe>()->spawns, 0);
}

TEST(ObjectPooler, AnUnknownTagGivesNothingAndLeavesTheCyclesAlone) {
    PoolWorld pool;
    pool.Step();
    Kiln::LogCapture log;
    const auto copies = pool.Copies("Effect");
    EXPECT_EQ(pool.Spawn("Effect"), copies[0]);
    // Neither failed request may move the "Effect" cycle, so the next valid one must give the
    // second copy, and nothing may be logged.
    EXPECT_EQ(pool.Spawn("Confetti"), nullptr);
    EXPECT_EQ(pool.Spawn(""), nullptr);
    EXPECT_EQ(pool.Spawn("Effect"), copies[1]);
    EXPECT_EQ(pool.Spawn("Other"), pool.Copies("Other")[0]) << "each tag keeps a cycle of its own";
    EXPECT_EQ(pool.Spawn("Effect"), copies[2]);
    EXPECT_TRUE(log.Entries().empty());
    for (Kiln::SceneObject* copy : copies) {
        // Three "Effect" requests succeeded over three copies, one each.
        EXPECT_EQ(copy->GetComponent<SpawnProbe>()->spawns, 1);
    }
}

TEST(ObjectPooler, ARequestBeforeFillingGivesNothing) {
    PoolWorld pool;
    // No Step has run, so the pools are still empty.
    EXPECT_EQ(pool.Spawn("Effect"), nullptr);
}

TEST(ObjectPooler, RestingACopyKeepsItsPlaceInTheCycle) {
    PoolWorld pool;
    pool.Step();
    const auto copies = pool.Copies("Effect");
    Kiln::SceneObject& holder = pool.world.CreateObject("Holder");
    Kiln::SceneObject* a = pool.Spawn("Effect", {7, 0, 0}, &holder.Transform());
    pool.pooler->DestroyFromPool(*a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Transform().Parent(), &pool.pooler->Transform());
    EXPECT_NEAR(glm::distance(a->Transform().Position(), Kiln::Vec3(7, 0, 0)), 0, 1e-5)
        << "the world placement is kept";
    // Resting a copy doesn't put it at the front: the cycle goes on with the second and third
    // copies before it returns to `a`.
    EXPECT_EQ(pool.Spawn("Effect"), copies[1]);
    EXPECT_EQ(pool.Spawn("Effect"), copies[2]);
    EXPECT_EQ(pool.Spawn("Effect"), a);
    EXPECT_TRUE(a->ActiveSelf());
}

TEST(ObjectPooler, ATimedRestComesAfterItsDelayEvenIfTheCopyWasHandedOutAgain) {
    PoolWorld pool;
    pool.Step();
    Kiln::SceneObject* a = pool.Spawn("Effect");
    // The rest falls due two seconds from here. The checks below sit at about 1.9 and 2.1 seconds,
    // on either side of it, and the later hand-out neither cancels nor restarts the delay.
    pool.pooler->DestroyFromPool(*a, 2);
    pool.StepSeconds(1);
    EXPECT_TRUE(a->ActiveSelf());
    pool.Spawn("Effect");
    pool.Spawn("Effect");
    EXPECT_EQ(pool.Spawn("Effect", {0, 9, 0}), a); // handed out again meanwhile
    pool.StepSeconds(0.9);
    EXPECT_TRUE(a->ActiveSelf());
    pool.StepSeconds(0.2);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Transform().Parent(), &pool.pooler->Transform());
}

TEST(ObjectPooler, ACopyDestroyedBySomeoneElseIsNotHandedOut) {
    PoolWorld pool;
    pool.Step();
    const auto copies = pool.Copies("Other");
    pool.world.Destroy(*copies[0]);
    pool.world.FlushDestroyed();
    // The destroyed copy's turn is used up with a null result, and the next request moves on to
    // the surviving one. `copies[0]` points to an object that is gone, so it must not be
    // dereferenced here.
    EXPECT_EQ(pool.Spawn("Other"), nullptr);
    EXPECT_EQ(pool.Spawn("Other"), copies[1]);
}

TEST(ObjectPooler, ARepeatedTagKeepsItsFirstPoolAndAnEmptyPoolGivesNothing) {
    Kiln::World world{1};
    Kiln::SceneObject& first = world.CreateTemplate("First");
    Kiln::SceneObject& second = world.CreateTemplate("Second");
    world.BeginBatch();
    auto& pooler = world.CreateObject("Pool").AddComponent<ObjectPooler>();
    pooler.pools = {{"Effect", &first, 1}, {"Effect", &second, 1}, {"Empty", &first, 0}};
    world.EndBatch();
    // The first-frame steps alone fill the pools; no full frame is needed.
    world.RunFirstFrameSteps();
    // One child in all: the second "Effect" entry made no copy, and the pool of size zero has none
    // to make.
    EXPECT_EQ(pooler.Transform().ChildCount(), 1);
    EXPECT_EQ(pooler.SpawnFromPool("Effect", {0, 0, 0}, Kiln::QuatIdentity)->Name(), "First");
    EXPECT_EQ(pooler.SpawnFromPool("Empty", {0, 0, 0}, Kiln::QuatIdentity), nullptr);
    world.Clear();
}

} // namespace
