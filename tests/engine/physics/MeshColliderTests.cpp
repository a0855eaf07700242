#include "PhysicsTestWorld.hpp"

#include "core/Random.hpp"
#include "physics/MeshCollider.hpp"
#include "physics/PlacedMesh.hpp"
#include "physics/SphereCollider.hpp"
#include "physics/TriangleMesh.hpp"
#include "render/MeshFilter.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace PhysicsTest {
namespace {

using Kiln::Contact;
using Kiln::Shape;

struct Soup {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
};

constexpr float Reach = 6; // the soup fills the cube from -Reach to Reach

Vec3 Anywhere(Kiln::Random& random, float reach) {
    return {random.Range(-reach, reach), random.Range(-reach, reach), random.Range(-reach, reach)};
}

// Triangles of every size and slant scattered through the cube, one in fifty of zero area.
Soup RandomSoup(Kiln::Random& random, int count) {
    Soup soup;
    for (int i = 0; i < count; ++i) {
        const Vec3 centre = Anywhere(random, Reach);
        const float size = random.Range(0.1f, 3.0f);
        for (int corner = 0; corner < 3; ++corner) {
            soup.vertices.push_back(i % 50 == 0 ? centre : centre + random.InsideUnitSphere() * size);
            soup.triangles.push_back(static_cast<int>(soup.vertices.size()) - 1);
        }
    }
    return soup;
}

Shape RandomShape(Kiln::Random& random, int kind) {
    const Vec3 at = Anywhere(random, Reach + 1);
    const float size = random.Range(0.05f, 1.5f);
    if (kind == 0) {
        return Shape::Sphere(at, size);
    }
    if (kind == 1) {
        return Shape::Capsule(at, at + random.InsideUnitSphere() * 3.0f, size);
    }
    return Shape::Box(at,
                      Vec3(random.Range(0.05f, 1.5f), random.Range(0.05f, 1.5f), random.Range(0.05f, 1.5f)));
}

TEST(TriangleMesh, VisitsExactlyTheTrianglesWhoseBoxesMeetTheQuery) {
    Kiln::Random random(11);
    const Soup soup = RandomSoup(random, 1000);
    Kiln::TriangleMesh mesh;
    mesh.Build(soup.vertices, soup.triangles);
    EXPECT_EQ(mesh.TriangleCount(), 1000u - 20u) << "the triangles of zero area are dropped";
    const auto triangles = mesh.Triangles();
    for (std::uint32_t at = 0; at < triangles.size(); ++at) {
        const std::uint32_t source = mesh.Source(at);
        for (std::uint32_t k = 0; k < 3; ++k) {
            ASSERT_EQ(triangles[at][k], soup.vertices[3 * source + k])
                << "the mesh's own corners, by its number";
        }
    }

    for (int query = 0; query < 200; ++query) {
        const Kiln::Bounds box{Anywhere(random, Reach + 1), Vec3(random.Range(0.0f, 3.0f))};
        std::multiset<std::uint32_t> found, expected;
        mesh.ForEachNear(box, [&](std::uint32_t at) { found.insert(mesh.Source(at)); });
        for (std::uint32_t at = 0; at < triangles.size(); ++at) {
            const auto& c = triangles[at];
            const auto around = Kiln::Bounds::FromMinMax(glm::min(c[0], glm::min(c[1], c[2])),
                                                         glm::max(c[0], glm::max(c[1], c[2])));
            if (around.Intersects(box)) {
                expected.insert(mesh.Source(at));
            }
        }
        ASSERT_EQ(found, expected) << "query " << query;
    }
}

TEST(TriangleMesh, KeepsOnlyTrianglesThatHaveAnAreaAndAPlace) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vec3> vertices = {{0, 0, 0},   {0, 0, 1},   {1, 0, 0}, {2, 0, 0},
                                        {nan, 0, 0}, {inf, 0, 0}, {1, 1, 1}};
    const std::vector<int> triangles = {
        0, 1, 3, // kept
        0, 2, 3, // on one line: no area
        0, 1, 4, // not a number
        0, 6, 5, // at infinity (with a cross product that does not say so)
        1, 1, 2, // a corner twice
        0, 1, 2, // kept
    };
    Kiln::TriangleMesh mesh;
    mesh.Build(vertices, triangles);
    ASSERT_EQ(mesh.TriangleCount(), 2u);
    std::set<std::uint32_t> sources;
    for (std::uint32_t at = 0; at < mesh.TriangleCount(); ++at) {
        sources.insert(mesh.Source(at));
    }
    EXPECT_EQ(sources, (std::set<std::uint32_t>{0, 5}));
    EXPECT_EQ(mesh.Bounds(), Kiln::Bounds::FromMinMax({0, 0, 0}, {2, 0, 1}));
}

// The hierarchy only skips work: whatever the shape and the placement, the contact it finds is the one
// found by testing every triangle, to the last bit.
TEST(TriangleMesh, AQueryEqualsTestingEveryTriangle) {
    Kiln::Random random(5);
    const Soup soup = RandomSoup(random, 800);
    Kiln::TriangleMesh mesh;
    mesh.Build(soup.vertices, soup.triangles);
    const Kiln::Mat4 placements[] = {Kiln::Mat4(1.0f),
                                     glm::scale(glm::rotate(glm::translate(Kiln::Mat4(1.0f), Vec3(3, -1, 2)),
                                                            0.7f, glm::normalize(Vec3(1, 2, 3))),
                                                Vec3(1.5f, 0.5f, 2))};
    int touching = 0;
    for (const Kiln::Mat4& placement : placements) {
        Kiln::PlacedMesh placed;
        placed.Place(mesh, placement);
        for (int query = 0; query < 300; ++query) {
            const Shape shape = RandomShape(random, query % 3);
            const Vec3 offset = query % 2 ? Vec3(0.5f, 0, -0.25f) : Kiln::VecZero;
            const auto fast = placed.ContactOf(shape, offset);
            const auto slow = placed.ContactOfEveryTriangle(shape, offset);
            ASSERT_EQ(fast.has_value(), slow.has_value()) << "query " << query;
            if (fast) {
                ++touching;
                EXPECT_EQ(fast->normal, slow->normal) << "query " << query;
                EXPECT_EQ(fast->depth, slow->depth) << "query " << query;
                EXPECT_EQ(fast->point, slow->point) << "query " << query;
            }
        }
    }
    EXPECT_GT(touching, 200) << "the queries must mostly meet something to show anything";
}

// A ramp of two triangles, 10 wide (x from -5 to 5) and 10 long, rising 1 in 2 toward +z.
std::shared_ptr<Kiln::Mesh> Ramp() {
    auto mesh = std::make_shared<Kiln::Mesh>("ramp");
    const std::array<Vec3, 4> corners = {Vec3{-5, 0, 0}, Vec3{-5, 5, 10}, Vec3{5, 5, 10}, Vec3{5, 0, 0}};
    const std::array<int, 6> triangles = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(corners);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

class MeshColliders : public PhysicsWorld {
protected:
    Kiln::MeshCollider& Static(const std::shared_ptr<Kiln::Mesh>& mesh, bool trigger = false) {
        SceneObject& object = world.CreateObject("mesh");
        object.AddComponent<Kiln::MeshFilter>().SetMesh(mesh);
        auto& collider = object.AddComponent<Kiln::MeshCollider>();
        collider.isTrigger = trigger;
        object.AddComponent<Recorder>().journal = &journal;
        return collider;
    }
    SceneObject& Ball(const Vec3& position, float radius, bool gravity = true) {
        SceneObject& ball = world.CreateObject("ball");
        ball.Transform().SetPosition(position);
        ball.AddComponent<Kiln::Rigidbody>().useGravity = gravity;
        ball.AddComponent<Kiln::SphereCollider>().radius = radius;
        ball.AddComponent<Recorder>().journal = &journal;
        return ball;
    }
};

// The box around the ramp reaches 5 up over its low end: a ball there would stand on air.
TEST_F(MeshColliders, ABallRestsOnTheSlopeItselfNotOnTheBoxAroundIt) {
    Static(Ramp()).Transform().SetPosition({0, 0, 0});
    SceneObject& ball = Ball({0, 2, 1}, 0.5f);
    BodyOf(ball).SetVelocity({0, 0, 0});
    physics.friction = 1; // it must not slide down meanwhile
    Step(100);
    // Resting on the slope: the centre is 0.5 from the plane 2y = z, so y = z / 2 + 0.5 * sqrt(1.25).
    const Vec3 at = ball.Transform().Position();
    EXPECT_LT(at.y, 1.5f);
    EXPECT_NEAR(at.y, at.z / 2 + 0.5f * std::sqrt(1.25f), 0.02f);
}

TEST_F(MeshColliders, ATriggerMeshReportsABodyThatTouchesItsTriangles) {
    Static(Ramp(), true);
    SceneObject& ball = Ball({0, 4, 1}, 0.5f, false);
    Step();
    EXPECT_EQ(TakeJournal(), Lines{}) << "inside the box around the ramp, but above the slope";
    ball.Transform().SetPosition({0, 1, 1});
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"mesh entered ball", "ball entered mesh"}));
}

// The triangles are read from the mesh in use when the collider's shape is next needed after a change
// of mesh; a mesh edited in place is read again once it is handed over again.
TEST_F(MeshColliders, TheTrianglesFollowTheMeshThatIsHandedOver) {
    auto ramp = Ramp();
    Kiln::MeshCollider& collider = Static(ramp);
    const Kiln::TriangleMesh* triangles = collider.Triangles();
    ASSERT_TRUE(triangles);
    EXPECT_EQ(triangles->TriangleCount(), 2u);
    EXPECT_EQ(collider.Triangles(), triangles);
    EXPECT_EQ(collider.Bounds().Size(), Vec3(10, 5, 10));

    const std::array<int, 3> one = {0, 1, 2};
    ramp->SetTriangles(one);
    EXPECT_EQ(collider.Triangles()->TriangleCount(), 2u) << "not read again until handed over";
    collider.SetSharedMesh(ramp);
    EXPECT_EQ(collider.Triangles()->TriangleCount(), 1u);

    auto flat = std::make_shared<Kiln::Mesh>("flat");
    const std::array<Vec3, 3> corners = {Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}};
    flat->SetVertices(corners);
    flat->SetTriangles(one);
    collider.GetComponent<Kiln::MeshFilter>()->SetMesh(flat);
    EXPECT_EQ(collider.SharedMesh(), ramp) << "the handed-over mesh comes first";
    // A shape taken before the change meets what the collider holds now, once the new mesh was read.
    const Shape taken = collider.WorldShape();
    collider.SetSharedMesh(nullptr);
    EXPECT_EQ(collider.SharedMesh(), flat);
    EXPECT_EQ(collider.LocalBounds().Size(), Vec3(1, 0, 1));
    EXPECT_TRUE(Contact::Overlap(Shape::Sphere({0.25f, 0.1f, 0.25f}, 0.2f), taken)) << "the flat triangle";
    EXPECT_FALSE(Contact::Overlap(Shape::Sphere({-4, 0.6f, 1}, 0.3f), taken)) << "where the ramp was";
    EXPECT_EQ(collider.Bounds().Size(), Vec3(1, 0, 1));

    collider.GetComponent<Kiln::MeshFilter>()->SetMesh(nullptr);
    collider.size = {2, 2, 2};
    EXPECT_EQ(collider.Triangles(), nullptr);
    EXPECT_EQ(collider.WorldShape().kind, Shape::Kind::Box);
    EXPECT_EQ(collider.Bounds().Size(), Vec3(2, 2, 2));
}

// A moving mesh (a falling drawn shape) lands on static boxes with its triangles: a U resting over a
// block that fits between its arms stands on its arms, not on the block.
TEST_F(MeshColliders, AFallingMeshLandsOnItsTrianglesNotOnItsBox) {
    Place("ground", {0, -0.5f, 0}, false, Body::None, {40, 1, 40});
    Place("block", {0, 1, 0}, false, Body::None, {2, 2, 2});
    auto u = std::make_shared<Kiln::Mesh>("u");
    // Two thin arms (x at -3 and 3) from y 0 to 4, joined across the top; all one surface soup.
    const std::array<Vec3, 12> corners = {Vec3{-3, 0, -1}, Vec3{-3, 0, 1}, Vec3{-3, 4, 1}, Vec3{-3, 4, -1},
                                          Vec3{3, 0, -1},  Vec3{3, 0, 1},  Vec3{3, 4, 1},  Vec3{3, 4, -1},
                                          Vec3{-3, 4, -1}, Vec3{-3, 4, 1}, Vec3{3, 4, 1},  Vec3{3, 4, -1}};
    const std::array<int, 18> triangles = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 8, 9, 10, 8, 10, 11};
    u->SetVertices(corners);
    u->SetTriangles(triangles);
    SceneObject& shape = world.CreateObject("u");
    shape.Transform().SetPosition({0, 3, 0});
    shape.AddComponent<Kiln::MeshFilter>().SetMesh(u);
    shape.AddComponent<Kiln::MeshCollider>();
    shape.AddComponent<Kiln::Rigidbody>();
    Step(150);
    EXPECT_NEAR(shape.Transform().Position().y, 0, 1e-3f);
}

} // namespace
} // namespace PhysicsTest
