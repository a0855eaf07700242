// Finding components by type: the type itself, a base it derives from and an interface it implements,
// asked for many times and on objects whose components come in different orders, so that a remembered
// answer for one type never leaks to another.
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kiln::Component;
using Kiln::SceneObject;

class Shape : public Component {};
class Box : public Shape {};
class Sphere : public Shape {};
class Steerable {
public:
    virtual ~Steerable() = default;
    virtual int Lane() const = 0;
};
// A component that also implements an interface, with the interface first: its Component part does not
// start where the object does.
class Runner : public Steerable, public Component {
public:
    int Lane() const override { return 2; }
};
class Marker final : public Component {};

TEST(ComponentLookupTest, FindsByOwnTypeBaseAndInterfaceAndNeverMixesTypesUp) {
    Kiln::World world(1);
    SceneObject& first = world.CreateObject("First");
    Box& box = first.AddComponent<Box>();
    Runner& runner = first.AddComponent<Runner>();
    SceneObject& second = world.CreateObject("Second");
    Marker& marker = second.AddComponent<Marker>();
    Sphere& sphere = second.AddComponent<Sphere>();
    Box& secondBox = second.AddComponent<Box>();

    for (int round = 0; round < 3; ++round) { // the first round works the answers out, the others reuse them
        SCOPED_TRACE(round);
        EXPECT_EQ(first.GetComponent<Box>(), &box);
        EXPECT_EQ(first.GetComponent<const Box>(), &box);
        EXPECT_EQ(first.GetComponent<Shape>(), &box);
        EXPECT_EQ(first.GetComponent<Sphere>(), nullptr);
        EXPECT_EQ(first.GetComponent<Runner>(), &runner);
        EXPECT_EQ(first.GetComponent<Marker>(), nullptr);
        ASSERT_EQ(first.GetComponent<Steerable>(), &runner);
        EXPECT_EQ(first.GetComponent<Steerable>()->Lane(), 2);
        EXPECT_EQ(first.GetComponent<Component>(), &box);

        EXPECT_EQ(second.GetComponent<Shape>(), &sphere) << "the first that is a Shape, in order";
        EXPECT_EQ(second.GetComponent<Box>(), &secondBox);
        EXPECT_EQ(second.GetComponent<const Marker>(), &marker);
        EXPECT_EQ(second.GetComponent<Steerable>(), nullptr);
        EXPECT_EQ(second.GetComponents<Shape>(), (std::vector<Shape*>{&sphere, &secondBox}));
        std::vector<Component*> all;
        second.GetComponentsInChildren(all, true);
        EXPECT_EQ(all.size(), 3u);
    }

    world.Destroy(secondBox);
    EXPECT_EQ(second.GetComponents<Box>(), std::vector<Box*>{}) << "a component queued for destruction";
    EXPECT_EQ(second.GetComponent<Shape>(), &sphere);
}

} // namespace
