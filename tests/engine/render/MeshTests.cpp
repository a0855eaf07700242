#include "render/Mesh.hpp"

#include "support/ExpectNear.hpp"
#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kiln::Mesh;
using Kiln::Vec2;
using Kiln::Vec3;
using Kiln::Vec4;

// A roof: two faces meeting along the ridge from (0, 1, 0) to (0, 1, 1). The left face (x from -2 to 0)
// is twice as wide as the right one (x from 0 to 1), and both face up and out. Vertices 0 and 1 are the
// shared ridge; 5 is used by no triangle.
Mesh Roof() {
    Mesh mesh("roof");
    mesh.SetVertices(
        std::vector<Vec3>{{0, 1, 0}, {0, 1, 1}, {-2, 0, 0}, {-2, 0, 1}, {1, 0, 0}, {9, 9, 9}, {1, 0, 1}});
    // Wound so that (b - a) x (c - a) points up and away from the ridge on each side.
    mesh.SetTriangles(std::vector<int>{0, 2, 1, 1, 2, 3, 0, 1, 4, 1, 6, 4});
    return mesh;
}

TEST(Mesh, NormalsAverageTheFacesAroundEachVertexByArea) {
    Mesh mesh = Roof();
    mesh.RecalculateNormals();
    const Vec3 left = glm::normalize(Vec3{-1, 2, 0}); // slope of 1 over 2
    const Vec3 right = glm::normalize(Vec3{1, 1, 0}); // slope of 1 over 1
    KilnTests::ExpectNear(mesh.Normals()[2], left, 1e-5f, "left eave");
    KilnTests::ExpectNear(mesh.Normals()[4], right, 1e-5f, "right eave");
    // The left face has the larger area (sqrt 5 against sqrt 2 per unit of ridge), so it weighs more.
    const Vec3 ridge = glm::normalize(Vec3{-1, 2, 0} + Vec3{1, 1, 0});
    KilnTests::ExpectNear(mesh.Normals()[0], ridge, 1e-5f, "ridge");
    KilnTests::ExpectNear(mesh.Normals()[1], ridge, 1e-5f, "ridge");
    KilnTests::ExpectNear(mesh.Normals()[5], {0, 0, 0}, 1e-5f, "unused vertex");
}

TEST(Mesh, BoundsHoldEveryVertexTightly) {
    Mesh mesh = Roof();
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.Bounds().Min(), (Vec3{-2, 0, 0}));
    EXPECT_EQ(mesh.Bounds().Max(), (Vec3{9, 9, 9})); // unused vertices count too
    Mesh empty;
    empty.SetBounds({{1, 1, 1}, {2, 2, 2}});
    empty.RecalculateBounds();
    EXPECT_EQ(empty.Bounds(), Kiln::Bounds{});
}

// A unit square in the XZ plane facing up, with the given uv at its corners (0,0,0), (1,0,0), (1,0,1),
// (0,0,1).
Mesh Square(std::vector<Vec2> uv) {
    Mesh mesh("square");
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    mesh.SetTriangles(std::vector<int>{0, 2, 1, 0, 3, 2});
    mesh.SetUv(uv);
    mesh.RecalculateNormals();
    return mesh;
}

TEST(Mesh, TangentsFollowTheDirectionOfGrowingU) {
    struct Case {
        const char* name;
        std::vector<Vec2> uv;
        Vec3 tangent;
        float side;
    };
    const Case cases[] = {
        {"u along +x, v along +z", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 0, 0}, -1},
        {"u along +x, v along -z (mirrored)", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {1, 0, 0}, 1},
        {"u along +z", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        Mesh mesh = Square(c.uv);
        KilnTests::ExpectNear(mesh.Normals()[0], {0, 1, 0}, 1e-5f, c.name);
        mesh.RecalculateTangents();
        ASSERT_EQ(mesh.Tangents().size(), 4u) << c.name;
        for (const Vec4& t : mesh.Tangents()) {
            KilnTests::ExpectNear(Vec3(t), c.tangent, 1e-5f, c.name);
            EXPECT_EQ(t.w, c.side) << c.name;
        }
    }
}

TEST(Mesh, TangentsWithoutUsableUvAreStillUnitAndPerpendicular) {
    for (const std::vector<Vec2>& uv : {std::vector<Vec2>{}, std::vector<Vec2>(4, Vec2{0.5f, 0.5f})}) {
        Mesh mesh = Square(uv);
        mesh.RecalculateTangents();
        for (const Vec4& t : mesh.Tangents()) {
            EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z));
            EXPECT_NEAR(glm::length(Vec3(t)), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(Vec3(t), Vec3{0, 1, 0}), 0.0f, 1e-5f);
        }
    }
}

TEST(Mesh, OptimizeDropsUnusedVerticesAndKeepsTheOrderOfTheRest) {
    Mesh mesh = Roof();
    mesh.RecalculateNormals();
    const std::vector<Vec3> normals = mesh.Normals();
    mesh.Optimize();
    EXPECT_EQ(mesh.Vertices(),
              (std::vector<Vec3>{{0, 1, 0}, {0, 1, 1}, {-2, 0, 0}, {-2, 0, 1}, {1, 0, 0}, {1, 0, 1}}));
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 2, 1, 1, 2, 3, 0, 1, 4, 1, 5, 4}));
    ASSERT_EQ(mesh.Normals().size(), 6u);
    EXPECT_EQ(mesh.Normals()[5], normals[6]); // attributes move with their vertices

    const std::vector<Vec3> before = mesh.Vertices();
    const std::vector<int> triangles = mesh.Triangles();
    mesh.Optimize(); // every vertex is used now: nothing changes
    EXPECT_EQ(mesh.Vertices(), before);
    EXPECT_EQ(mesh.Triangles(), triangles);
}

TEST(Mesh, RejectsDataThatBreaksItsInvariantsAndStaysAsItWas) {
    Mesh mesh = Roof();
    const std::vector<int> triangles = mesh.Triangles();
    EXPECT_THROW(mesh.SetTriangles(std::vector<int>{0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles(std::vector<int>{0, 1, 7}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles(std::vector<int>{0, -1, 2}), std::invalid_argument);
    EXPECT_EQ(mesh.Triangles(), triangles);
    EXPECT_THROW(mesh.SetNormals(std::vector<Vec3>(3)), std::invalid_argument);
    EXPECT_TRUE(mesh.Normals().empty());
    // Fewer vertices than the triangles use: set the triangles first.
    EXPECT_THROW(mesh.SetVertices(std::vector<Vec3>(4)), std::invalid_argument);
    EXPECT_EQ(mesh.VertexCount(), 7);
}

// Every index outside the vertices is refused and named, wherever it stands in a long list.
TEST(Mesh, NamesTheFirstIndexOutsideTheVertices) {
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    for (const int bad : {7, 8, -1, lowest, highest}) {
        Mesh mesh = Roof();
        std::vector<int> triangles(300, 6); // the last vertex, still inside
        triangles[250] = bad;
        triangles[280] = 99;
        try {
            mesh.SetTriangles(std::span<const int>(triangles));
            ADD_FAILURE() << "index " << bad << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("index " + std::to_string(bad) + " outside the 7"),
                      std::string::npos)
                << error.what();
        }
    }
    Mesh mesh = Roof();
    mesh.SetTriangles(std::vector<int>(300, 6));
    EXPECT_EQ(mesh.Triangles().size(), 300u);
}

// An empty mesh and a mesh without normals or uv still get lists of the right size, all finite.
TEST(Mesh, RoutinesOnAnEmptyMeshOrOneWithoutAttributes) {
    Mesh empty("empty");
    empty.Optimize();
    empty.RecalculateNormals();
    empty.RecalculateBounds();
    empty.RecalculateTangents();
    EXPECT_EQ(empty.VertexCount(), 0);
    EXPECT_TRUE(empty.Normals().empty());
    EXPECT_TRUE(empty.Tangents().empty());
    EXPECT_EQ(empty.Bounds(), Kiln::Bounds{});

    Mesh bare = Roof(); // no normals, no uv: the fixed perpendicular of a zero normal, positive side
    bare.RecalculateTangents();
    ASSERT_EQ(bare.Tangents().size(), 7u);
    for (const Vec4& t : bare.Tangents()) {
        EXPECT_EQ(t, (Vec4{1, 0, 0, 1}));
    }
    bare.RecalculateNormals(); // the unused vertex keeps a zero normal
    bare.RecalculateTangents();
    EXPECT_EQ(bare.Tangents()[5], (Vec4{1, 0, 0, 1}));
}

// Dropping unused vertices carries every attribute along, and degenerate faces still count as use.
TEST(Mesh, OptimizeMovesEveryAttributeWithItsVertex) {
    Mesh mesh("strip");
    mesh.SetVertices(std::vector<Vec3>{{9, 9, 9}, {0, 0, 0}, {1, 0, 0}, {8, 8, 8}, {0, 1, 0}, {2, 2, 2}});
    mesh.SetTriangles(std::vector<int>{1, 4, 2, 5, 5, 5}); // 5: a face of zero area
    mesh.SetUv(std::vector<Vec2>{{9, 9}, {0, 0}, {1, 0}, {8, 8}, {0, 1}, {2, 2}});
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    const std::vector<Vec4> tangents = mesh.Tangents();
    mesh.Optimize();
    EXPECT_EQ(mesh.Vertices(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 2}}));
    EXPECT_EQ(mesh.Uv(), (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}, {2, 2}}));
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 2, 1, 3, 3, 3}));
    EXPECT_EQ(mesh.Tangents(), (std::vector<Vec4>{tangents[1], tangents[2], tangents[4], tangents[5]}));
    EXPECT_EQ(mesh.Normals()[3], (Vec3{0, 0, 0}));
}

TEST(Mesh, NewVertexCountDropsAttributesThatNoLongerMatch) {
    Mesh mesh = Square({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}); // same count: kept
    EXPECT_EQ(mesh.Normals().size(), 4u);
    EXPECT_EQ(mesh.Uv().size(), 4u);
    mesh.SetTriangles(std::vector<int>{});
    mesh.SetVertices(std::vector<Vec3>(5));
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.Uv().empty());
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_EQ(mesh.Name(), "square");
}

} // namespace
