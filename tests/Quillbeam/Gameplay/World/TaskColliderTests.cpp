/*
 * Checks a trigger volume that reports visitors entering and leaving and counts completed passes.
 * The fixture wires the volume's two events to counters, and the tests move visitors in and out
 * with a physics step after each placement, so that contacts are noticed. The counters are then
 * compared with the volume's own count under tag filters, the fire-once setting, a full count and
 * the destruction of either side.
 */
#include "Quillbeam/Gameplay/World/TaskCollider.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/PhysicsSystem.hpp"
#include "physics/Rigidbody.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using Quillbeam::Gameplay::World::TaskCollider;

namespace {

// A 2 x 2 x 2 volume at the origin made of a solid box collider (the task collider turns it into a
// trigger), and visitors: kinematic bodies with unit boxes that the tests move in and out by hand.
class TaskColliderTest : public ::testing::Test {
protected:
    // The box is added before the TaskCollider, which switches it to a trigger while being added:
    // the first test sees the change without any step. The listeners write to fixture members, so
    // they are valid only as long as the fixture.
    TaskColliderTest() {
        Kiln::SceneObject& object = world.CreateObject("Volume");
        object.AddComponent<Kiln::BoxCollider>().size = {2, 2, 2};
        volume = &object.AddComponent<TaskCollider>();
        volume->onTriggerEnter.AddListener([this] { ++enters; });
        volume->onTriggerExit.AddListener([this] { ++exits; });
    }

    Kiln::SceneObject& Visitor(const std::string& tag = "Untagged", const std::string& name = "Visitor") {
        Kiln::SceneObject& object = world.CreateObject(name);
        object.SetTag(tag);
        object.Transform().SetPosition(Outside);
        auto& body = object.AddComponent<Kiln::Rigidbody>();
        body.isKinematic = true;
        object.AddComponent<Kiln::BoxCollider>();
        // Lets physics see the visitor outside first, so that a later move into the volume is a
        // real entry.
        Step();
        return object;
    }
    void MoveTo(Kiln::SceneObject& visitor, const Kiln::Vec3& position) {
        visitor.Transform().SetPosition(position);
        Step();
    }
    // The two moves need a step each. If both positions were set before a single step, physics
    // would see just the last one and neither event would fire.
    void Pass(Kiln::SceneObject& visitor) {
        MoveTo(visitor, Inside);
        MoveTo(visitor, Outside);
    }
    void Step() {
        world.RunPhysicsStep();
        physics.Step(world.Time().fixedDeltaTime);
    }

    // The volume reaches 1 unit from the origin and a visitor's box half a unit from its centre,
    // so 10 units away is well clear.
    static constexpr Kiln::Vec3 Inside{0, 0, 0};
    static constexpr Kiln::Vec3 Outside{0, 0, 10};

    // Must be declared before the physics system, which is constructed from it and is destroyed
    // first.
    Kiln::World world{3};
    Kiln::PhysicsSystem physics{world};
    TaskCollider* volume = nullptr;
    int enters = 0;
    int exits = 0;
};

struct TagCase {
    const char* name;
    bool onlyTriggerTags;
    std::vector<std::string> triggerTags;
    const char* visitorTag;
    bool fires;
};

// Runs the fixture once per tag case; a case that does not fire must leave both events and the
// count untouched.
class TaskColliderTags : public TaskColliderTest, public ::testing::WithParamInterface<TagCase> {};

} // namespace

TEST_F(TaskColliderTest, TurnsItsOwnColliderIntoATrigger) {
    EXPECT_TRUE(volume->GetComponent<Kiln::BoxCollider>()->isTrigger);
}

TEST_F(TaskColliderTest, APassIsCountedWhenTheObjectLeavesNotWhenItEnters) {
    Kiln::SceneObject& visitor = Visitor();
    MoveTo(visitor, Inside);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(volume->TriggerCount(), 0);
    EXPECT_FALSE(volume->IsTriggered());

    MoveTo(visitor, Outside);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(volume->TriggerCount(), 1);
    EXPECT_TRUE(volume->IsTriggered());

    Pass(visitor);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(volume->TriggerCount(), 2);
}

TEST_P(TaskColliderTags, FireOnlyForAcceptedTags) {
    const TagCase& c = GetParam();
    // With the filter off the list is ignored; with it on, one match anywhere in the list is
    // enough and an empty list matches nothing.
    volume->onlyTriggerTags = c.onlyTriggerTags;
    volume->triggerTags = c.triggerTags;
    Pass(Visitor(c.visitorTag));
    const int expected = c.fires ? 1 : 0;
    EXPECT_EQ(enters, expected);
    EXPECT_EQ(exits, expected);
    EXPECT_EQ(volume->TriggerCount(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaskColliderTags,
    ::testing::Values(TagCase{"filterOffCountsAnyTag", false, {"Player"}, "Enemy", true},
                      TagCase{"emptyListAcceptsNothing", true, {}, "Player", false},
                      TagCase{"matchingTag", true, {"Player"}, "Player", true},
                      TagCase{"secondTagOfTheList", true, {"Enemy", "Player"}, "Player", true},
                      TagCase{"otherTag", true, {"Player"}, "Untagged", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TaskColliderTest, TheCountStaysAtItsLargestValueAndExitsStillFire) {
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    Kiln::SceneObject& visitor = Visitor();
    // One below the limit: the first pass reaches the largest value, and the second would overflow
    // if the count were simply increased.
    volume->SetTriggerCount(largest - 1);
    Pass(visitor);
    EXPECT_EQ(volume->TriggerCount(), largest);
    Pass(visitor);
    EXPECT_EQ(volume->TriggerCount(), largest);
    EXPECT_TRUE(volume->IsTriggered());
    EXPECT_EQ(exits, 2);
}

// The lock follows the count, so setting the count back to 0 is what rearms the volume.
TEST_F(TaskColliderTest, OnlyOnceIgnoresEverythingAfterTheFirstCountedExitUntilRearmed) {
    volume->onlyTriggerOnce = true;
    Kiln::SceneObject& visitor = Visitor();
    Pass(visitor);
    MoveTo(visitor, Inside);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(volume->TriggerCount(), 1);

    // The visitor leaves while the volume is still locked. Resetting the count first would let
    // this exit fire and count, and the totals below would be one too high.
    MoveTo(visitor, Outside);
    volume->SetTriggerCount(0);
    Pass(visitor);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 2);
}

TEST_F(TaskColliderTest, OnlyOnceWithTwoObjectsInsideCountsTheFirstExitAlone) {
    volume->onlyTriggerOnce = true;
    Kiln::SceneObject& first = Visitor("Untagged", "First");
    Kiln::SceneObject& second = Visitor("Untagged", "Second");
    first.Transform().SetPosition(Inside);
    second.Transform().SetPosition({0.5f, 0, 0});
    Step();
    // Both entries fire because nothing has been counted yet; the lock closes with the first exit,
    // not with the first entry.
    EXPECT_EQ(enters, 2);

    MoveTo(first, Outside);
    MoveTo(second, Outside);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(volume->TriggerCount(), 1);
}

TEST_F(TaskColliderTest, AnObjectDestroyedInsideCountsAsHavingLeft) {
    Kiln::SceneObject& visitor = Visitor("Player");
    // With the filter on, the exit counts only if the visitor's tag can still be matched while it
    // is being destroyed.
    volume->onlyTriggerTags = true;
    volume->triggerTags = {"Player"};
    MoveTo(visitor, Inside);

    world.Destroy(visitor);
    world.FlushDestroyed();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(volume->TriggerCount(), 1);
    // A further step must not report the same departure a second time.
    Step();
    EXPECT_EQ(exits, 1);
}

TEST_F(TaskColliderTest, AVolumeDestroyedAroundAnObjectFiresNothing) {
    Kiln::SceneObject& visitor = Visitor();
    MoveTo(visitor, Inside);
    world.Destroy(volume->Object());
    // From here on `volume` points to a destroyed component, so the checks below read the
    // fixture's counters alone.
    world.FlushDestroyed();
    Step();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
}
