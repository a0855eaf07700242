/*
 * Checks contact finding between pairs of boxes, spheres and capsules against values worked out by
 * hand. A parameterised table asks only whether two shapes overlap, and asks it in both orders.
 * Two looped tables then take the contact of a moving shape against a still one and compare its
 * normal, depth and meeting point. Most cases sit just inside or just outside a limit, so a small
 * change in the geometry turns a result over.
 */
#include "physics/Contact.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Kiln::Contact;
using Kiln::Shape;
using Kiln::Vec3;

struct OverlapCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores.
    const char* name;
    Shape a;
    Shape b;
    // Shapes that just touch count as overlapping: faces meeting at x = 1 give true.
    bool overlap;
};

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

// Each pair of shape kinds may be handled by code written for one order, so the swapped call must
// give the same answer.
TEST_P(Overlap, IsTheSameWhicheverShapeComesFirst) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Contact::Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(Contact::Overlap(c.b, c.a), c.overlap);
}

// The second argument is half the size: this box runs from -1 to 1 on each axis, and a neighbour
// of the same size touches it when centred 2 away.
const Shape UnitBox = Shape::Box({0, 0, 0}, {1, 1, 1});

INSTANTIATE_TEST_SUITE_P(
    Cases, Overlap,
    ::testing::Values(
        OverlapCase{"boxesTouchingFaces", UnitBox, Shape::Box({2, 0, 0}, {1, 1, 1}), true},
        OverlapCase{"boxesApart", UnitBox, Shape::Box({2.01f, 0, 0}, {1, 1, 1}), false},
        OverlapCase{"spheresTouching", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({0, 3, 0}, 2), true},
        OverlapCase{"spheresApart", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({0, 3.01f, 0}, 2), false},
        OverlapCase{"sphereInsideTheBoxesCornerGap", UnitBox, Shape::Sphere({1.5f, 1.5f, 1.5f}, 0.8f), false},
        OverlapCase{"sphereReachingTheCorner", UnitBox, Shape::Sphere({1.5f, 1.5f, 1.5f}, 0.9f), true},
        OverlapCase{"sphereInsideTheBox", UnitBox, Shape::Sphere({0.2f, 0, 0}, 0.1f), true},
        OverlapCase{"capsuleSideTouchingASphere", Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    Shape::Sphere({1, 0.9f, 0}, 0.5f), true},
        OverlapCase{"capsuleSideMissingASphere", Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    Shape::Sphere({1.1f, 0, 0}, 0.5f), false},
        OverlapCase{"capsuleCapMissingASphere", Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    Shape::Sphere({0.8f, 1.8f, 0}, 0.5f), false},
        OverlapCase{"capsuleAlongABoxFace", UnitBox, Shape::Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f), true},
        OverlapCase{"diagonalCapsulePastTheCorner", UnitBox, Shape::Capsule({1.5f, 3, 0}, {3, 1.5f, 0}, 0.5f),
                    false},
        OverlapCase{"diagonalCapsuleAtTheCorner", UnitBox,
                    Shape::Capsule({0.8f, 1.8f, 0}, {1.8f, 0.8f, 0}, 0.5f), true},
        OverlapCase{"crossedCapsulesClose", Shape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
                    Shape::Capsule({0, -1, 0.9f}, {0, 1, 0.9f}, 0.5f), true},
        OverlapCase{"crossedCapsulesApart", Shape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
                    Shape::Capsule({0, -1, 1.1f}, {0, 1, 1.1f}, 0.5f), false},
        OverlapCase{"parallelCapsulesEndToEnd", Shape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
                    Shape::Capsule({0, 3, 0}, {0, 5, 0}, 0.5f), true}),
    [](const auto& param) { return std::string(param.param.name); });

// The normal points from the still shape toward the moving one, and depth is how far the moving
// one must go along it to come free.
TEST(Contact, PushesOutAlongTheLeastPenetrationOrTheSurfaceNormal) {
    struct Case {
        const char* name;
        Shape moving;
        Shape still;
        Vec3 normal;
        // At the edge, the nearest point (1, 1, 0) is 0.5 from the centre, giving the normal (0.3,
        // 0.4) / 0.5 and depth 0.6 - 0.5 = 0.1. A centre inside the box leaves by the nearest
        // face: 0.2 up to y = 1 plus the radius 0.1 makes 0.3.
        float depth;
    } cases[] = {
        {"boxSunkIntoAFloor",
         Shape::Box({0, 0.4f, 0}, {0.5f, 0.5f, 0.5f}),
         Shape::Box({0, -0.5f, 0}, {10, 0.5f, 10}),
         {0, 1, 0},
         0.1f},
        {"boxIntoAWall",
         Shape::Box({4.6f, 0, 0}, {0.5f, 0.5f, 0.5f}),
         Shape::Box({5.5f, 0, 0}, {0.5f, 5, 5}),
         {-1, 0, 0},
         0.1f},
        {"sphereOnAFloor",
         Shape::Sphere({3, 0.2f, 1}, 0.25f),
         Shape::Box({0, -0.5f, 0}, {10, 0.5f, 10}),
         {0, 1, 0},
         0.05f},
        {"sphereAtAnEdge", Shape::Sphere({1.3f, 1.4f, 0}, 0.6f), UnitBox, {0.6f, 0.8f, 0}, 0.1f},
        {"sphereCentreInsideABox", Shape::Sphere({0, 0.8f, 0}, 0.1f), UnitBox, {0, 1, 0}, 0.3f},
        {"boxOnASphere",
         Shape::Box({0, 1.4f, 0}, {0.5f, 0.5f, 0.5f}),
         Shape::Sphere({0, 0, 0}, 1),
         {0, 1, 0},
         0.1f},
        {"spheres", Shape::Sphere({0, 0, 1.5f}, 1), Shape::Sphere({0, 0, 0}, 1), {0, 0, 1}, 0.5f},
        {"capsuleStandingOnAFloor",
         Shape::Capsule({2, 0.4f, 0}, {2, 2.4f, 0}, 0.5f),
         Shape::Box({0, -0.5f, 0}, {10, 0.5f, 10}),
         {0, 1, 0},
         0.1f},
    };
    for (const Case& c : cases) {
        const auto contact = Contact::Between(c.moving, c.still);
        // Stops the test here, since the lines below read the contact; the name tells which row
        // failed.
        ASSERT_TRUE(contact.has_value()) << c.name;
        EXPECT_NEAR(glm::length(contact->normal - c.normal), 0, 1e-4f) << c.name;
        EXPECT_NEAR(contact->depth, c.depth, 1e-4f) << c.name;
    }
}

// Where the two meet: the middle of the overlap for boxes, the nearest point of the box to a sphere
// outside it, and the middle of the stretch between two spheres' centres that lies in both.
TEST(Contact, ThePointIsWhereTheShapesMeet) {
    struct Case {
        const char* name;
        Shape moving;
        Shape still;
        // For the boxes, the overlap in y runs from -0.1 to 0, so its middle is -0.05. For the
        // spheres, the shared stretch runs from z = 0.5 to 1, so 0.75.
        Vec3 point;
    } cases[] = {
        {"boxes",
         Shape::Box({0, 0.4f, 0}, {0.5f, 0.5f, 0.5f}),
         Shape::Box({0, -0.5f, 0}, {10, 0.5f, 10}),
         {0, -0.05f, 0}},
        {"sphereOnABox",
         Shape::Sphere({3, 0.2f, 1}, 0.25f),
         Shape::Box({0, -0.5f, 0}, {10, 0.5f, 10}),
         {3, 0, 1}},
        {"boxUnderASphere",
         Shape::Box({0, -0.5f, 0}, {10, 0.5f, 10}),
         Shape::Sphere({3, 0.2f, 1}, 0.25f),
         {3, 0, 1}},
        {"sphereCentreInsideABox", Shape::Sphere({0, 0.8f, 0}, 0.1f), UnitBox, {0, 0.8f, 0}},
        {"spheres", Shape::Sphere({0, 0, 1.5f}, 1), Shape::Sphere({0, 0, 0}, 1), {0, 0, 0.75f}},
        {"capsuleOnABox",
         Shape::Capsule({2, 0.4f, 0}, {2, 2.4f, 0}, 0.5f),
         Shape::Box({0, -0.5f, 0}, {10, 0.5f, 10}),
         {2, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto contact = Contact::Between(c.moving, c.still);
        ASSERT_TRUE(contact.has_value()) << c.name;
        EXPECT_NEAR(glm::length(contact->point - c.point), 0, 1e-4f) << c.name;
    }
}

} // namespace
