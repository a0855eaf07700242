/*
 * Checks the world-space box that Bounds() reports for box, sphere, capsule and mesh colliders,
 * given as a centre and half sizes along the world axes. A table of cases places one object, lets
 * the case add its collider and compares the result with numbers worked out by hand. Two further
 * tests read the same colliders again after changes to a parent, to the object or to the
 * collider's own fields, since a box kept from an earlier read must not outlive what it was
 * computed from.
 */
#include "PhysicsTestWorld.hpp"

#include "core/Space.hpp"
#include "physics/CapsuleCollider.hpp"
#include "physics/MeshCollider.hpp"
#include "physics/SphereCollider.hpp"
#include "render/MeshFilter.hpp"

#include <cmath>
#include <functional>
#include <memory>

namespace PhysicsTest {
namespace {

using Kiln::CapsuleCollider;

// One row of the table: where the object stands, which collider it gets and the box expected
// around it.
struct BoundsCase {
    const char* name;
    Vec3 position;
    // In degrees, as the cases with 45 and 90 show.
    Vec3 euler;
    Vec3 scale;
    // Adds the collider to the object and returns it by reference. The lambdas below spell out
    // their return type because a deduced one would drop the reference and try to return a
    // Collider by value.
    std::function<Collider&(SceneObject&)> add;
    Vec3 centre;
    // Half the size of the box along each world axis, not its full size.
    Vec3 extents;
};

// PhysicsWorld already serves as a fixture for the plain tests below, so only the parameter
// interface is mixed in. TestWithParam would bring in a second ::testing::Test base.
class ColliderBounds : public PhysicsWorld, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(ColliderBounds, AreTheWorldBoxAroundTheShape) {
    const BoundsCase& c = GetParam();
    // Created without a parent, so the local scale set below is also its world scale.
    SceneObject& object = world.CreateObject("object");
    object.Transform().SetPosition(c.position);
    object.Transform().SetEulerAngles(c.euler);
    object.Transform().SetLocalScale(c.scale);
    const Kiln::Bounds bounds = c.add(object).Bounds();
    // Compared with a tolerance because the turned cases go through sines and cosines, which do
    // not give exact zeros and ones.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.center[axis], c.centre[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(bounds.extents[axis], c.extents[axis], 1e-4f) << "axis " << axis;
    }
}

// The size is the full edge length and the centre an offset in the object's local space, so both
// are subject to the object's scale and rotation.
Collider& Box(SceneObject& o, Vec3 size, Vec3 centre = {0, 0, 0}) {
    auto& box = o.AddComponent<Kiln::BoxCollider>();
    box.size = size;
    box.center = centre;
    return box;
}

// The height is measured over the whole capsule, round ends included, along the given local axis.
Collider& Capsule(SceneObject& o, float radius, float height, CapsuleCollider::Direction direction) {
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.radius = radius;
    capsule.height = height;
    capsule.direction = direction;
    return capsule;
}

// Half the diagonal of a square with sides of 2: how far such a box reaches along a world axis
// when it is yawed by 45 degrees.
const float Root2 = std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderBounds,
    ::testing::Values(BoundsCase{"box",
                                 {1, 2, 3},
                                 {0, 0, 0},
                                 {1, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // Nothing is turned or scaled, so the extents are simply half
                                     // the size and the centre is the object's position.
                                     return Box(o, {2, 4, 6});
                                 },
                                 {1, 2, 3},
                                 {1, 2, 3}},
                      BoundsCase{"boxCentreAndScale",
                                 {1, 0, 0},
                                 {0, 0, 0},
                                 {2, 2, 2},
                                 [](SceneObject& o) -> Collider& {
                                     // The scale applies to the local centre too: (0, 1, 0)
                                     // doubles to (0, 2, 0) and the position adds 1 on X. The half
                                     // size of 0.5 doubles to 1.
                                     return Box(o, {1, 1, 1}, {0, 1, 0});
                                 },
                                 {1, 2, 0},
                                 {1, 1, 1}},
                      BoundsCase{"boxYawed90",
                                 {0, 0, 0},
                                 {0, 90, 0},
                                 {1, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // A quarter turn about Y swaps X and Z, so half sizes of (1,
                                     // 2, 3) become (3, 2, 1).
                                     return Box(o, {2, 4, 6});
                                 },
                                 {0, 0, 0},
                                 {3, 2, 1}},
                      BoundsCase{"boxYawed45",
                                 {0, 0, 0},
                                 {0, 45, 0},
                                 {1, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // Each half size of 1 adds about 0.707 to both X and Z, which
                                     // makes 1.414 on these axes. Y is the axis of the turn and
                                     // keeps its 1.
                                     return Box(o, {2, 2, 2});
                                 },
                                 {0, 0, 0},
                                 {Root2, 1, Root2}},
                      BoundsCase{"sphereTakesTheLargestScale",
                                 {0, 1, 0},
                                 {0, 0, 0},
                                 {1, 3, 2},
                                 [](SceneObject& o) -> Collider& {
                                     auto& s = o.AddComponent<Kiln::SphereCollider>();
                                     // A sphere stays a sphere under uneven scale: the radius
                                     // takes the largest factor, 0.5 × 3 = 1.5 on each axis. The
                                     // centre is scaled per axis instead, so its 1 on X stays 1.
                                     s.radius = 0.5f;
                                     s.center = {1, 0, 0};
                                     return s;
                                 },
                                 {1, 1, 0},
                                 {1.5f, 1.5f, 1.5f}},
                      BoundsCase{"capsuleUp",
                                 {0, 0, 0},
                                 {0, 0, 0},
                                 {1, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // Half the height is 1.5 and already covers the round ends.
                                     // Adding the radius on top would give 2.
                                     return Capsule(o, 0.5f, 3, CapsuleCollider::Direction::Y);
                                 },
                                 {0, 0, 0},
                                 {0.5f, 1.5f, 0.5f}},
                      BoundsCase{"capsuleAlongX",
                                 {0, 0, 0},
                                 {0, 0, 0},
                                 {1, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // The same capsule laid along X by its own direction, with no
                                     // rotation of the object.
                                     return Capsule(o, 0.5f, 3, CapsuleCollider::Direction::X);
                                 },
                                 {0, 0, 0},
                                 {1.5f, 0.5f, 0.5f}},
                      BoundsCase{"capsuleTurnedByTheObject",
                                 {0, 0, 0},
                                 {0, 0, 90},
                                 {1, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // The direction is local: a capsule along Y on an object
                                     // rolled by 90 degrees about Z lies along world X, so the box
                                     // matches the case above.
                                     return Capsule(o, 0.5f, 3, CapsuleCollider::Direction::Y);
                                 },
                                 {0, 0, 0},
                                 {1.5f, 0.5f, 0.5f}},
                      BoundsCase{"shortCapsuleIsASphere",
                                 {0, 0, 0},
                                 {0, 0, 0},
                                 {1, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // A height of 1 is less than the diameter of 2, so the radius
                                     // sets the box on Y as well: the extent is 1, not half the
                                     // height, 0.5.
                                     return Capsule(o, 1, 1, CapsuleCollider::Direction::Y);
                                 },
                                 {0, 0, 0},
                                 {1, 1, 1}},
                      BoundsCase{"capsuleScaledAcross",
                                 {0, 0, 0},
                                 {0, 0, 0},
                                 {2, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // The radius takes the larger of the two scales across the
                                     // axis, here 2 on X, and grows to 1 on both X and Z. The
                                     // height follows the scale along the axis, which is 1, and
                                     // keeps its half of 1.5.
                                     return Capsule(o, 0.5f, 3, CapsuleCollider::Direction::Y);
                                 },
                                 {0, 0, 0},
                                 {1, 1.5f, 1}},
                      BoundsCase{"meshWithoutAMeshUsesItsSize",
                                 {0, 0, 5},
                                 {0, 0, 0},
                                 {1, 1, 1},
                                 [](SceneObject& o) -> Collider& {
                                     // The object has no MeshFilter to take a mesh from, so the
                                     // collider falls back on its own size and centre.
                                     auto& m = o.AddComponent<Kiln::MeshCollider>();
                                     m.size = {2, 2, 4};
                                     m.center = {0, 1, 0};
                                     return m;
                                 },
                                 {0, 1, 5},
                                 {1, 1, 2}},
                      BoundsCase{"meshUsesTheMeshFiltersMesh",
                                 {0, 0, 5},
                                 {0, 90, 0},
                                 {2, 2, 2},
                                 [](SceneObject& o) -> Collider& {
                                     auto mesh = std::make_shared<Kiln::Mesh>("slab");
                                     // Given as centre and extents. Doubled, the centre is (2, 0,
                                     // 0), which the yaw of 90 degrees turns to (0, 0, -2), and
                                     // the position makes it (0, 0, 3). The extents double to (2,
                                     // 1, 6) and the turn swaps X and Z to (6, 1, 2).
                                     mesh->SetBounds({{1, 0, 0}, {1, 0.5f, 3}});
                                     o.AddComponent<Kiln::MeshFilter>().SetMesh(mesh);
                                     auto& m = o.AddComponent<Kiln::MeshCollider>();
                                     m.size = {100, 100, 100}; // not used while there is a mesh
                                     return m;
                                 },
                                 {0, 0, 3},
                                 {6, 1, 2}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsWorld, AChildCollidersBoundsFollowItsParent) {
    SceneObject& parent = world.CreateObject("parent");
    parent.Transform().SetPosition({10, 0, 0});
    parent.Transform().SetLocalScale({2, 2, 2});
    SceneObject& child = world.CreateObject("child", &parent.Transform());
    child.Transform().SetLocalPosition({0, 1, 0});
    auto& box = child.AddComponent<Kiln::BoxCollider>();
    // The child's offset of 1 on Y is scaled by the parent to 2 and then moved by its 10 on X. The
    // box keeps its default size, whose half of 0.5 doubles to 1.
    EXPECT_EQ(box.Bounds().center, Vec3(10, 2, 0));
    EXPECT_EQ(box.Bounds().extents, Vec3(1, 1, 1));
    parent.Transform().SetPosition({0, 0, 0});
    // The same collider is read again after only the parent moved, so a box remembered from the
    // first read would still sit at X = 10.
    EXPECT_EQ(box.Bounds().center, Vec3(0, 2, 0));
}

// A box collider keeps its last world box while nothing it depends on changes: every change to the
// transforms above it or to its own centre and size must show in the next bounds.
TEST_F(PhysicsWorld, AKeptWorldBoxFollowsEveryChangeItDependsOn) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent.Transform());
    auto& box = child.AddComponent<Kiln::BoxCollider>();
    auto& mesh = child.AddComponent<Kiln::MeshCollider>();
    // There is no mesh on this object, so the bounds come from this size and the centre, and the
    // check below can work them out the same way.
    mesh.size = {2, 2, 2};
    const Kiln::Transform& placement = child.Transform();
    // Works out both boxes anew from the current fields and the current matrix and compares them
    // with what the colliders report. It has to run after each single change: with several changes
    // in between, one that went unnoticed could be hidden by another that did refresh the box.
    const auto expect = [&](const char* after) {
        SCOPED_TRACE(after);
        const Kiln::Bounds fresh =
            Kiln::Bounds{box.center, box.size * 0.5f}.Transformed(placement.LocalToWorld());
        EXPECT_EQ(box.Bounds().center, fresh.center);
        EXPECT_EQ(box.Bounds().extents, fresh.extents);
        const Kiln::Bounds freshMesh =
            Kiln::Bounds{mesh.center, mesh.size * 0.5f}.Transformed(placement.LocalToWorld());
        EXPECT_EQ(mesh.Bounds().center, freshMesh.center);
        EXPECT_EQ(mesh.Bounds().extents, freshMesh.extents);
    };
    expect("creation");
    // Nothing has changed since the last check, so this covers the read that may be answered from
    // the kept box.
    expect("a second read");
    // The next three changes touch only the parent. The child's own local values stay as they
    // were, so watching those alone would miss them.
    parent.Transform().SetPosition({10, 0, 0});
    expect("the parent moved");
    parent.Transform().SetEulerAngles({0, 45, 0});
    expect("the parent turned");
    parent.Transform().SetLocalScale({2, 1, 3});
    expect("the parent scaled");
    child.Transform().SetLocalPosition({0, 1, 0});
    expect("the object moved");
    // Plain assignments to fields, with no setter to announce them, so the change has to be
    // noticed when the bounds are next read. Each collider has just one of its two fields changed
    // here and the other one in the next step, which tests size and centre separately for both.
    box.size = {4, 1, 1};
    mesh.center = {0, 0, 2};
    expect("the size and the centre changed");
    box.center = {1, 0, 0};
    mesh.size = {1, 1, 1};
    expect("the centre and the size changed");
    SceneObject& other = world.CreateObject("other");
    // Put somewhere else than the old parent, so a box still computed from the old chain would be
    // in the wrong place.
    other.Transform().SetPosition({0, -5, 0});
    // The expected box is taken from the child's matrix after the move, so the check does not
    // depend on where the child ends up under its new parent.
    child.Transform().SetParent(&other.Transform(), false);
    expect("re-parented");
}

} // namespace
} // namespace PhysicsTest
