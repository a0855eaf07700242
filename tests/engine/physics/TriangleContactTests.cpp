/*
 * Checks the contact of spheres, capsules and boxes with a single triangle, whose faces, edges and
 * corners can each be the nearest feature. Each table row runs through one parameterised test that
 * compares the triangle's own answer with the hand-worked one, then with the answers got through a
 * placed mesh. A last test turns and moves the mesh and expects the contact to follow.
 */
#include "core/Space.hpp"
#include "physics/Contact.hpp"
#include "physics/PlacedMesh.hpp"
#include "physics/Triangle.hpp"
#include "physics/TriangleMesh.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Kiln::Contact;
using Kiln::Shape;
using Kiln::Triangle;
using Kiln::Vec3;

// A floor triangle facing up: corners a (0,0,0), b (0,0,4), c (4,0,0); its long edge runs where x + z = 4.
const Triangle Floor{{0, 0, 0}, {0, 0, 4}, {4, 0, 0}};
// Each of the two equal parts of a unit vector in the floor's plane square to the long edge:
// (0.707, 0, 0.707) points straight out of it.
const float Diagonal = std::sqrt(0.5f);

struct TriangleCase {
    const char* name;
    Shape shape;
    std::optional<Vec3> normal; // none: apart
    // Not read when there is no normal; those rows give 0.
    float depth;
    std::optional<Vec3> point; // none: only checked to lie in both
};

// The point lies on the triangle and in the shape (grown by a rounding allowance).
void ExpectInBoth(const Vec3& point, const Shape& shape) {
    // A point on the triangle is its own closest point, so the distance is zero up to rounding.
    EXPECT_NEAR(glm::length(Floor.ClosestPoint(point) - point), 0, 1e-4f) << "off the triangle";
    if (shape.kind == Shape::Kind::Box) {
        // How far the point lies beyond the box's faces on each axis; negative is inside, so the
        // largest of the three decides.
        const Vec3 outside = glm::abs(point - shape.center) - shape.extents;
        EXPECT_LE(glm::max(outside.x, glm::max(outside.y, outside.z)), 1e-4f) << "outside the box";
    } else {
        const Vec3 along = shape.end - shape.start;
        // Where along the segment the point is nearest, from 0 at the start to 1 at the end. When
        // both ends coincide, the lower bound on the divisor avoids 0 / 0 and gives t = 0, so the
        // check becomes distance from a centre.
        const float t = glm::clamp(
            glm::dot(point - shape.start, along) / glm::max(glm::dot(along, along), 1e-12f), 0.0f, 1.0f);
        EXPECT_LE(glm::length(point - (shape.start + along * t)), shape.radius + 1e-4f)
            << "outside the shape";
    }
}

class AgainstOneTriangle : public ::testing::TestWithParam<TriangleCase> {};

// The same contact three ways: the triangle itself, a one-triangle mesh, and the mesh as the first shape.
TEST_P(AgainstOneTriangle, PushesOutFromTheNearestFeature) {
    const TriangleCase& c = GetParam();
    Kiln::TriangleMesh triangles;
    const std::array<Vec3, 3> corners = {Floor.a, Floor.b, Floor.c};
    const std::array<int, 3> indices = {0, 1, 2};
    triangles.Build(corners, indices);
    Kiln::PlacedMesh placed;
    // The identity placement leaves the corners exactly as they are, which is what lets the mesh's
    // results be compared without a tolerance below.
    placed.Place(triangles, Kiln::Mat4(1.0f));

    const auto direct = Floor.ContactOf(c.shape);
    const auto viaMesh = Contact::Between(c.shape, Shape::Mesh(placed));
    const auto meshFirst = Contact::Between(Shape::Mesh(placed), c.shape);
    // All three must agree on whether there is a contact before any of them is read; ASSERT leaves
    // the test otherwise.
    ASSERT_EQ(direct.has_value(), c.normal.has_value());
    ASSERT_EQ(viaMesh.has_value(), c.normal.has_value());
    ASSERT_EQ(meshFirst.has_value(), c.normal.has_value());
    if (!c.normal) {
        return;
    }
    EXPECT_NEAR(glm::length(direct->normal - *c.normal), 0, 1e-4f);
    EXPECT_NEAR(direct->depth, c.depth, 1e-4f);
    if (c.point) {
        EXPECT_NEAR(glm::length(direct->point - *c.point), 0, 1e-4f);
    }
    ExpectInBoth(direct->point, c.shape);
    EXPECT_EQ(viaMesh->normal, direct->normal);
    EXPECT_EQ(viaMesh->depth, direct->depth);
    EXPECT_EQ(viaMesh->point, direct->point);
    // The normal points toward the first shape, so swapping the two turns it round and leaves the
    // depth alone.
    EXPECT_EQ(meshFirst->normal, -direct->normal);
    EXPECT_EQ(meshFirst->depth, direct->depth);
}

// The triangle has two sides: a centre below the face is pushed down. A centre in the face has no
// side, and the expected way out is up, by the whole radius 0.5. Beside the long edge, the nearest
// point (2, 0, 2) is 0.3 * sqrt(2) = 0.424 away, leaving a depth of 0.076.
INSTANTIATE_TEST_SUITE_P(
    Spheres, AgainstOneTriangle,
    ::testing::Values(
        TriangleCase{"face", Shape::Sphere({1, 0.3f, 1}, 0.5f), Vec3{0, 1, 0}, 0.2f, Vec3{1, 0, 1}},
        TriangleCase{"faceFromBelow", Shape::Sphere({1, -0.3f, 1}, 0.5f), Vec3{0, -1, 0}, 0.2f,
                     Vec3{1, 0, 1}},
        TriangleCase{"centreInTheFace", Shape::Sphere({1, 0, 1}, 0.5f), Vec3{0, 1, 0}, 0.5f, Vec3{1, 0, 1}},
        TriangleCase{"aboveTheFaceApart", Shape::Sphere({1, 0.6f, 1}, 0.5f), std::nullopt, 0, std::nullopt},
        TriangleCase{"edge", Shape::Sphere({-0.3f, 0.4f, 2}, 0.6f), Vec3{-0.6f, 0.8f, 0}, 0.1f,
                     Vec3{0, 0, 2}},
        TriangleCase{"longEdgeInThePlane", Shape::Sphere({2.3f, 0, 2.3f}, 0.5f), Vec3{Diagonal, 0, Diagonal},
                     0.5f - 0.3f * std::sqrt(2.0f), Vec3{2, 0, 2}},
        TriangleCase{"edgeApart", Shape::Sphere({-0.4f, 0.4f, 2}, 0.5f), std::nullopt, 0, std::nullopt},
        TriangleCase{"corner", Shape::Sphere({4.3f, 0.4f, 0}, 0.6f), Vec3{0.6f, 0.8f, 0}, 0.1f,
                     Vec3{4, 0, 0}},
        TriangleCase{"cornerInThePlane", Shape::Sphere({-0.3f, 0, -0.4f}, 0.6f), Vec3{-0.6f, 0, -0.8f}, 0.1f,
                     Vec3{0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// A segment parallel to the face or to an edge is equally near along its length; the expected
// point then belongs to its start, as with (0.5, 0, 1) for the capsule lying on the face. Beside
// the corner, the offset (0.3, 0, -0.4) is 0.5 long, so radius 0.6 gives depth 0.1.
INSTANTIATE_TEST_SUITE_P(
    Capsules, AgainstOneTriangle,
    ::testing::Values(
        TriangleCase{"lyingOnTheFace", Shape::Capsule({0.5f, 0.3f, 1}, {2, 0.3f, 1}, 0.5f), Vec3{0, 1, 0},
                     0.2f, Vec3{0.5f, 0, 1}},
        TriangleCase{"standingOnTheFace", Shape::Capsule({1, 0.3f, 1}, {1, 2, 1}, 0.5f), Vec3{0, 1, 0}, 0.2f,
                     Vec3{1, 0, 1}},
        // Through the face: out along the normal to the nearer side, above (0.7) rather than below (1.5).
        TriangleCase{"throughTheFace", Shape::Capsule({1, -0.2f, 1}, {1, 1, 1}, 0.5f), Vec3{0, 1, 0}, 0.7f,
                     Vec3{1, 0, 1}},
        TriangleCase{"throughTheFaceMostlyBelow", Shape::Capsule({1, -1, 1}, {1, 0.2f, 1}, 0.5f),
                     Vec3{0, -1, 0}, 0.7f, Vec3{1, 0, 1}},
        TriangleCase{"alongAnEdge", Shape::Capsule({-0.3f, 0.4f, 1}, {-0.3f, 0.4f, 3}, 0.6f),
                     Vec3{-0.6f, 0.8f, 0}, 0.1f, Vec3{0, 0, 1}},
        // Passing the plane beside the triangle: the segment's middle is nearest to the edge's middle.
        TriangleCase{"acrossAnEdge", Shape::Capsule({-0.3f, -2, 2}, {-0.3f, 2, 2}, 0.5f), Vec3{-1, 0, 0},
                     0.2f, Vec3{0, 0, 2}},
        TriangleCase{"besideACorner", Shape::Capsule({4.3f, -1, -0.4f}, {4.3f, 1, -0.4f}, 0.6f),
                     Vec3{0.6f, 0, -0.8f}, 0.1f, Vec3{4, 0, 0}},
        TriangleCase{"overTheLongEdgeApart", Shape::Capsule({1, 0.6f, 1}, {3, 0.6f, 1}, 0.5f), std::nullopt,
                     0, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// The shallowest way out wins. Over the edge, the box reaches 0.1 past x = 0 but 0.2 below the
// floor, so it leaves sideways, and the point is midway through that 0.1. Over the long edge, the
// box's corner at (1.9, 1.9) has x + z = 3.8, which is 0.2 / sqrt(2) = 0.141 inside the line; at
// (2.1, 2.1) the sum 4.2 is past it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, AgainstOneTriangle,
    ::testing::Values(TriangleCase{"onTheFace", Shape::Box({1, 0.4f, 1}, {0.5f, 0.5f, 0.5f}), Vec3{0, 1, 0},
                                   0.1f, Vec3{1, 0, 1}},
                      TriangleCase{"underTheFace", Shape::Box({1, -0.4f, 1}, {0.5f, 0.5f, 0.5f}),
                                   Vec3{0, -1, 0}, 0.1f, Vec3{1, 0, 1}},
                      TriangleCase{"overAnEdge", Shape::Box({-0.4f, 0.3f, 2}, {0.5f, 0.5f, 0.5f}),
                                   Vec3{-1, 0, 0}, 0.1f, Vec3{0.05f, 0, 2}},
                      // Only the cross of the box's up axis with the long edge finds the shallowest way out.
                      TriangleCase{"overTheLongEdge", Shape::Box({2.4f, 0, 2.4f}, {0.5f, 0.5f, 0.5f}),
                                   Vec3{Diagonal, 0, Diagonal}, 0.1f * std::sqrt(2.0f), std::nullopt},
                      TriangleCase{"aCornerInASideFace", Shape::Box({4.4f, 0, 0}, {0.5f, 0.5f, 0.5f}),
                                   Vec3{1, 0, 0}, 0.1f, std::nullopt},
                      TriangleCase{"aboveTheFaceApart", Shape::Box({1, 0.6f, 1}, {0.5f, 0.5f, 0.5f}),
                                   std::nullopt, 0, std::nullopt},
                      // No face axis separates these two: only the long edge's cross does.
                      TriangleCase{"pastTheLongEdgeApart", Shape::Box({2.6f, 0, 2.6f}, {0.5f, 0.5f, 0.5f}),
                                   std::nullopt, 0, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// A placed mesh carries the triangles into the world: a turned and moved triangle gives the turned and
// moved contact of the same shape turned and moved with it.
TEST(PlacedMesh, GivesTheContactOfItsPlacement) {
    const std::array<Vec3, 3> corners = {Floor.a, Floor.b, Floor.c};
    const std::array<int, 3> indices = {0, 1, 2};
    Kiln::TriangleMesh triangles;
    triangles.Build(corners, indices);
    // The turn applies first, then the move. Up becomes +z, so the floor ends standing in the
    // plane z = 7; the point (1, 0, 1) goes to (1, -1, 0) and then to (6, -3, 7). With no scaling,
    // depths and radii carry over unchanged.
    const Kiln::Mat4 placement =
        glm::rotate(glm::translate(Kiln::Mat4(1.0f), Vec3(5, -2, 7)), glm::radians(90.0f), Vec3(1, 0, 0));
    Kiln::PlacedMesh placed;
    placed.Place(triangles, placement);
    const auto place = [&](const Vec3& p) { return Vec3(placement * Kiln::Vec4(p, 1)); };
    // A w of 0 leaves out the move, as a direction needs; a w of 1 above keeps it for points.
    const auto turn = [&](const Vec3& v) { return Vec3(placement * Kiln::Vec4(v, 0)); };

    // Shapes made of a segment and a radius can be carried along by placing their two ends. One
    // meets an edge, one the face and one a corner.
    const Shape local[] = {Shape::Sphere({-0.3f, 0.4f, 2}, 0.6f),
                           Shape::Capsule({1, -0.2f, 1}, {1, 1, 1}, 0.5f),
                           Shape::Capsule({4.3f, -1, -0.4f}, {4.3f, 1, -0.4f}, 0.6f)};
    for (const Shape& shape : local) {
        const auto expected = Floor.ContactOf(shape);
        ASSERT_TRUE(expected);
        // The sphere goes through here too, as a capsule whose ends coincide.
        const auto contact = Contact::Between(
            Shape::Capsule(place(shape.start), place(shape.end), shape.radius), Shape::Mesh(placed));
        ASSERT_TRUE(contact);
        EXPECT_NEAR(glm::length(contact->normal - turn(expected->normal)), 0, 1e-4f);
        EXPECT_NEAR(contact->depth, expected->depth, 1e-4f);
        EXPECT_NEAR(glm::length(contact->point - place(expected->point)), 0, 1e-4f);
    }
    // The shape's offset moves the mesh too.
    Shape moved = Shape::Mesh(placed);
    moved.Translate({0, 0, 10});
    // The sphere's centre lands at z = 7.3, within 0.5 of the mesh at z = 7 but far from the
    // shifted one at z = 17.
    EXPECT_FALSE(Contact::Between(Shape::Sphere(place({1, 0.3f, 1}), 0.5f), moved));
    EXPECT_TRUE(Contact::Between(Shape::Sphere(place({1, 0.3f, 1}) + Vec3(0, 0, 10), 0.5f), moved));
    // The shift belongs to the shape alone: the placed mesh still reports its own bounds, 10 short
    // of the shape's.
    EXPECT_EQ(moved.Bounds().center, placed.WorldBounds().center + Vec3(0, 0, 10));
}

} // namespace
