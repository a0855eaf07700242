#include "core/Space.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    Kiln::World world{1};
    Kiln::Transform& parent = world.CreateObject("parent").Transform();
    Kiln::Transform& child = world.CreateObject("child", &parent).Transform();

    void SetUp() override {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalEulerAngles({0, 90, 0}); // the parent faces +X
        parent.SetLocalScale({2, 2, 2});
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    child.SetLocalPosition({0, 0, 1}); // one unit along the parent's forward, scaled by 2
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
}

TEST_F(TransformTest, SettingWorldValuesSolvesForTheLocalOnes) {
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
    child.SetEulerAngles({0, 90, 0});
    ExpectNear(child.LocalEulerAngles(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
    child.SetLocalPosition({0, 0, 1});
    Kiln::Transform& other = world.CreateObject("other").Transform();
    other.SetLocalPosition({0, 5, 0});

    child.SetParent(&other, true);
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});

    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {12, -5, 0}); // the local values travel as they are
    ExpectNear(child.Position(), parent.TransformPoint({12, -5, 0}));
}

TEST_F(TransformTest, MovingAParentMovesItsChildrenOnTheNextRead) {
    child.SetLocalPosition({0, 0, 1});
    (void)child.Position(); // cache it
    parent.SetLocalPosition({0, 0, 0});
    ExpectNear(child.Position(), {2, 0, 0});
    ExpectNear(parent.InverseTransformPoint({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

} // namespace
