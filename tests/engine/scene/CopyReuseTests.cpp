// Copies of a template that are destroyed whole leave their storage to the next copy of the same
// template: the reused copy must be indistinguishable from a new one.
#include "scene/World.hpp"
#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kiln::Component;
using Kiln::SceneObject;
using Kiln::World;

int creations = 0;

// Declared fields come from the template; the rest is the component's own running state.
class Counter : public Component {
public:
    std::string label;
    Kiln::ObjectRef part;
    int frames = 0;
    bool created = false;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("label", &Counter::label), Kiln::Field("part", &Counter::part));
    }
    void OnCreate() override {
        created = true;
        ++creations;
    }
    void OnFrame() override { ++frames; }
};

class Extra : public Component {};

class CopyReuseTest : public ::testing::Test {
protected:
    CopyReuseTest() {
        creations = 0;
        original.SetTag("Piece");
        Counter& counter = original.AddComponent<Counter>();
        counter.label = "a label longer than the short-string buffer";
        SceneObject& child = world.CreateObject("a child with a long name, too", &original.Transform());
        child.Transform().SetLocalPosition({1, 2, 3});
        counter.part = &child;
    }
    void Frame() {
        world.RunFirstFrameSteps();
        world.RunFrame();
        world.RunAfterFrame();
        world.FlushDestroyed();
    }
    SceneObject& Copy() { return world.Copy(original, {4, 0, 0}, Kiln::QuatIdentity); }

    World world{1};
    SceneObject& original = world.CreateTemplate("a template with a long name");
};

TEST_F(CopyReuseTest, AReusedCopyIsANewCopyInTheSameStorage) {
    SceneObject& first = Copy();
    SceneObject* firstStorage = &first;
    Counter* firstCounter = first.GetComponent<Counter>();
    const Kiln::ObjectRef oldObject = &first;
    const Kiln::ObjectRef oldChild = &first.Transform().Child(0)->Object();
    const Kiln::Ref<Counter> oldCounter = firstCounter;
    Frame();
    Frame();
    ASSERT_EQ(firstCounter->frames, 2);
    first.SetTag("Changed");
    first.Transform().Child(0)->SetLocalPosition({9, 9, 9});
    world.Destroy(first);
    Frame();

    SceneObject& second = Copy();
    EXPECT_EQ(&second, firstStorage) << "the object's storage is the destroyed copy's";
    Counter* counter = second.GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter, firstCounter) << "the component's storage is the destroyed copy's";
    // Old references read as none, though the storage lives on.
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldChild);
    EXPECT_FALSE(oldCounter);
    // A new copy in every respect: fields from the template, fresh state, creation steps run again.
    EXPECT_EQ(second.Name(), "a template with a long name");
    EXPECT_EQ(second.Tag(), "Piece");
    EXPECT_EQ(second.Transform().Position(), Kiln::Vec3(4, 0, 0));
    ASSERT_EQ(second.Transform().ChildCount(), 1);
    SceneObject& child = second.Transform().Child(0)->Object();
    EXPECT_EQ(child.Transform().LocalPosition(), Kiln::Vec3(1, 2, 3));
    EXPECT_EQ(counter->label, "a label longer than the short-string buffer");
    EXPECT_EQ(counter->part.Get(), &child) << "references inside the copy point into it";
    EXPECT_EQ(counter->frames, 0);
    EXPECT_TRUE(counter->created);
    EXPECT_EQ(creations, 2);
    EXPECT_EQ(world.ObjectCount(), 4u); // the template and the copy, each with its child
    Frame();
    EXPECT_EQ(counter->frames, 1) << "it takes part in frames again";
}

TEST_F(CopyReuseTest, ReservedCopiesAndTheirReuseAllocateNothing) {
    world.ReserveCopies(original, 4);
    KilnTests::AllocationCounter allocations;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            world.Destroy(Copy());
        }
        Frame();
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(creations, 12);
}

// Copies made without a reservation (coins flying off, a stack's layers) allocate when they are made;
// destroying them, and keeping their storage for the next copies, allocates nothing once the world's own
// lists have held as many objects (here after more copies of a first template).
TEST_F(CopyReuseTest, KeepingTheStorageOfCopiesMadeWithoutAReservationAllocatesNothing) {
    const auto copyAndDestroy = [this](const SceneObject& from, int atOnce) {
        std::vector<SceneObject*> copies;
        copies.reserve(static_cast<std::size_t>(atOnce));
        for (int i = 0; i < atOnce; ++i) {
            copies.push_back(&world.Copy(from));
        }
        Frame();
        const KilnTests::AllocationCounter allocations;
        for (SceneObject* copy : copies) {
            world.Destroy(*copy);
        }
        Frame();
        return allocations.Count();
    };
    for (const int atOnce : {1, 5, 17}) {
        for (int round = 0; round < 2; ++round) { // the destroy queue is two lists, used in turn
            copyAndDestroy(original, atOnce + 2); // the new template below takes two more slots
        }
        SceneObject& fresh = world.CreateTemplate("never copied before");
        fresh.AddComponent<Counter>().label = "another label longer than the short-string buffer";
        world.CreateObject("its child", &fresh.Transform());
        EXPECT_EQ(copyAndDestroy(fresh, atOnce), 0) << atOnce << " copies at once";
    }
}

TEST_F(CopyReuseTest, ACopyChangedAfterItWasMadeIsNotReused) {
    SceneObject& first = Copy();
    first.AddComponent<Extra>();
    world.Destroy(first);
    Frame();
    SceneObject& second = Copy();
    EXPECT_EQ(second.GetComponent<Extra>(), nullptr);
    EXPECT_EQ(second.Components().size(), 1u);

    // The same when the template changed: a kept copy with the old components is let go.
    world.Destroy(second);
    Frame();
    original.AddComponent<Extra>();
    SceneObject& third = Copy();
    EXPECT_NE(third.GetComponent<Extra>(), nullptr);
    EXPECT_NE(third.GetComponent<Counter>(), nullptr);
}

TEST_F(CopyReuseTest, DestroyingTheTemplateLetsItsKeptCopiesGo) {
    world.ReserveCopies(original, 2);
    world.Destroy(Copy());
    Frame();
    world.Destroy(original);
    Frame();
    SceneObject& other = world.CreateTemplate("another");
    other.AddComponent<Counter>();
    SceneObject& copy = world.Copy(other);
    EXPECT_EQ(copy.Name(), "another");
    EXPECT_EQ(copy.Transform().ChildCount(), 0);
}

} // namespace
