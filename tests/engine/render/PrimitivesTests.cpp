/*
 * Runs the same geometric checks over a table of built-in shapes: size and sharing, outward faces
 * and normals, closed volume, and independence of generated copies. Each row of the table supplies
 * the expected numbers, and the test library turns it into one named case per check. The meshes
 * fetched here are shared, so the tests read them and change only a generated copy.
 */
#include "render/Primitives.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <numbers>

namespace {

using Kiln::Mesh;
using Kiln::PrimitiveShape;
using Kiln::Vec3;

struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    Vec3 extents;
    Vec3 inside;           // a point inside the solid, for telling outward from inward
    float volume;          // of the ideal shape
    float volumeTolerance; // relative: curved shapes are approximated by facets
};

// The test library finds this overload by argument lookup and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr float Pi = std::numbers::pi_v<float>;

// The volumes follow from a radius of 0.5. The sphere has 4/3 * Pi * 0.125 = Pi / 6. The capsule
// is 2 high, so between its two half spheres lies a cylinder of height 1, which adds Pi * 0.25.
const ShapeCase Shapes[] = {
    {PrimitiveShape::Box, "Box", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 1.0f, 1e-5f},
    {PrimitiveShape::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, {0, 0, 0}, Pi / 6, 0.04f},
    {PrimitiveShape::Cylinder, "Cylinder", {0.5f, 1, 0.5f}, {0, 0, 0}, Pi * 0.25f * 2, 0.02f},
    {PrimitiveShape::Capsule, "Capsule", {0.5f, 1, 0.5f}, {0, 0, 0}, Pi * 0.25f + Pi / 6, 0.03f},
    {PrimitiveShape::Cone, "Cone", {0.5f, 0.5f, 0.5f}, {0, -0.25f, 0}, Pi * 0.25f / 3, 0.02f},
    // The slope runs through the centre, so the inside point sits below it.
    {PrimitiveShape::Wedge, "Wedge", {0.5f, 0.5f, 0.5f}, {0, -1.0f / 6, 1.0f / 6}, 0.5f, 1e-5f},
};

class PrimitiveShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, AreNamedSharedAndCentredWithTheirDocumentedSize) {
    const ShapeCase& c = GetParam();
    const auto mesh = Kiln::Primitives::Get(c.shape);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), c.name);
    EXPECT_EQ(Kiln::Primitives::Find(c.name), mesh); // one shared mesh per shape
    EXPECT_EQ(Kiln::Primitives::Get(c.shape), mesh);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->Bounds().center[axis], 0.0f, 1e-5f) << c.name << " axis " << axis;
        EXPECT_NEAR(mesh->Bounds().extents[axis], c.extents[axis], 1e-5f) << c.name << " axis " << axis;
    }
}

TEST_P(PrimitiveShapes, EveryFaceAndNormalPointsOutward) {
    const ShapeCase& c = GetParam();
    const Mesh& mesh = *Kiln::Primitives::Get(c.shape);
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& t = mesh.Triangles();
    // The loops below index these lists with vertex numbers, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh.Uv().size(), v.size());
    ASSERT_EQ(mesh.Tangents().size(), v.size());
    ASSERT_FALSE(t.empty());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
        // The cross product points to the side the winding faces, and its length is twice the
        // triangle's area.
        const Vec3 face = glm::cross(b - a, cc - a);
        ASSERT_GT(glm::length(face), 1e-7f) << c.name << ": degenerate triangle " << i / 3;
        // The vector from the inside point to the triangle's centroid leads out of the solid, so a
        // positive dot product means that the face looks outward.
        EXPECT_GT(glm::dot(face, (a + b + cc) / 3.0f - c.inside), 0)
            << c.name << ": triangle " << i / 3 << " faces in";
        // On curved shapes a vertex normal may lean away from the flat face, so it only has to lie
        // on the same side.
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(glm::dot(n[t[i + k]], face), 0)
                << c.name << ": normal against its face, triangle " << i / 3;
        }
    }
    for (std::size_t k = 0; k < v.size(); ++k) {
        EXPECT_NEAR(glm::length(n[k]), 1.0f, 1e-5f) << c.name << " vertex " << k;
        EXPECT_NEAR(glm::dot(Vec3(mesh.Tangents()[k]), n[k]), 0.0f, 1e-4f) << c.name << " vertex " << k;
    }
}

// A closed surface wound outward has zero total vector area and encloses a positive volume.
TEST_P(PrimitiveShapes, AreClosedSolidsOfTheExpectedVolume) {
    const ShapeCase& c = GetParam();
    const Mesh& mesh = *Kiln::Primitives::Get(c.shape);
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    Vec3 area{0, 0, 0};
    double volume = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vec3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
        area += glm::cross(b - a, cc - a);
        // Each triangle forms a tetrahedron with the origin. Its signed volume is positive when
        // the face looks away from the origin and negative otherwise, so over a closed surface the
        // sum is the enclosed volume.
        volume += glm::dot(a, glm::cross(b, cc)) / 6.0;
    }
    // The sum is twice the vector area, which does not matter for a comparison with zero. A
    // missing triangle would leave its own cross product behind.
    EXPECT_NEAR(glm::length(area), 0.0f, 1e-4f) << c.name << " has a hole";
    EXPECT_NEAR(volume, c.volume, c.volume * c.volumeTolerance) << c.name;
}

TEST_P(PrimitiveShapes, GenerateGivesAnEditableCopyOfTheSharedMesh) {
    const ShapeCase& c = GetParam();
    Mesh copy = Kiln::Primitives::Generate(c.shape);
    const auto shared = Kiln::Primitives::Get(c.shape);
    EXPECT_EQ(copy.Vertices(), shared->Vertices());
    EXPECT_EQ(copy.Triangles(), shared->Triangles());
    copy.Clear();
    EXPECT_FALSE(shared->Vertices().empty());
}

// The result becomes part of the test's name, so the names in the table must be unique and free of
// spaces and punctuation.
std::string ShapeName(const testing::TestParamInfo<ShapeCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveShapes, testing::ValuesIn(Shapes), ShapeName);

TEST(Primitives, UnknownNamesFindNothing) {
    EXPECT_EQ(Kiln::Primitives::Find("box"), nullptr); // names are case-sensitive
    EXPECT_EQ(Kiln::Primitives::Find(""), nullptr);
    EXPECT_EQ(Kiln::Primitives::Find("Meshes/Rock"), nullptr);
}

} // namespace
