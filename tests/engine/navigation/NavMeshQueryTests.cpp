/*
 * Checks NavMesh::FindNearestPoint in two ways. A table of hand-worked queries on a small mesh
 * with two areas covers edges, corners, distance limits and area masks, with a further test for
 * input that is not finite and for an empty mesh. Then random queries on an uneven, two-storey
 * mesh are compared with BruteNearest, which visits every triangle and so serves as the reference.
 */
#include "NavTestMeshes.hpp"

#include "core/Random.hpp"
#include "navigation/NavMesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Kiln::NavMesh;
using Kiln::NavMeshHit;
using Kiln::Vec3;
namespace NavAreas = Kiln::NavAreas;

// A 4 x 4 floor at height 1 in area 0, and beside it (x from 6 to 8) a strip in area 2.
NavMesh TwoAreas() {
    Kiln::WalkableTriangles t = NavTesting::Floor(4, 4, 1, {}, 1, 0);
    Kiln::WalkableTriangles strip = NavTesting::Floor(2, 4, 1, {}, 1, 2);
    t.Append(strip, glm::translate(Kiln::Mat4(1.0f), Vec3(6, 0, 0)));
    return NavMesh::Build(t, "two areas");
}

TEST(NavMeshQuery, NearestPointInsideOnAnEdgeBeyondTheDistanceAndOnAMaskedArea) {
    const NavMesh mesh = TwoAreas();
    struct Case {
        const char* name;
        Vec3 centre;
        float maxDistance;
        int mask;
        bool found;
        Vec3 point;
    };
    // Mask 1 lets in area 0 alone. The distance limit is inclusive: from (-3, 1, -4) the corner
    // (0, 1, 0) is exactly 5 away and still found with a limit of 5. A masked-out triangle must
    // not hide a farther one that is allowed: from (7, 1, 2), on the strip, the answer is the
    // floor's edge at x = 4. When nothing is found, the expected point is the centre itself.
    const Case cases[] = {
        {"above the inside", {1.5f, 3, 2.25f}, 5, 1, true, {1.5f, 1, 2.25f}},
        {"below the inside", {3.2f, 0.5f, 0.1f}, 1, 1, true, {3.2f, 1, 0.1f}},
        {"beside an edge", {-2, 1, 2.5f}, 3, 1, true, {0, 1, 2.5f}},
        {"past a corner", {-3, 1, -4}, 5, 1, true, {0, 1, 0}},
        {"exactly at the distance", {-2, 1, 1}, 2, 1, true, {0, 1, 1}},
        {"beyond the distance", {-2, 1, 1}, 1.99f, 1, false, {-2, 1, 1}},
        {"masked-out area below", {7, 2, 2}, 0.5f, 1, false, {7, 2, 2}},
        {"masked-out area skipped", {7, 1, 2}, 5, 1, true, {4, 1, 2}},
        {"its own area", {7, 2, 2}, 5, NavAreas::Bit(2), true, {7, 1, 2}},
        {"all areas", {5.5f, 1, 2}, 5, NavAreas::All, true, {6, 1, 2}},
        {"no area", {1, 1, 1}, 5, 0, false, {1, 1, 1}},
        {"negative distance", {1, 1, 1}, -1, 1, false, {1, 1, 1}},
        {"far outside the grid", {1e7f, 0, -1e7f}, 1e9f, 1, true, {4, 1, 0}},
    };
    for (const Case& c : cases) {
        const NavMeshHit hit = mesh.FindNearestPoint(c.centre, c.maxDistance, c.mask);
        EXPECT_EQ(hit.found, c.found) << c.name;
        // The point is compared for failed queries too, since callers get the centre back in that
        // case.
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f) << c.name;
        EXPECT_NEAR(hit.point.z, c.point.z, 1e-4f) << c.name;
        if (hit.found) {
            EXPECT_GE(hit.triangle, 0) << c.name;
            EXPECT_NEAR(hit.distance, glm::length(hit.point - c.centre), 1e-3f) << c.name;
        } else {
            EXPECT_EQ(hit.triangle, -1) << c.name;
        }
    }
}

TEST(NavMeshQuery, AFailedQueryAnswersWithAFinitePoint) {
    const NavMesh mesh = TwoAreas();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A centre that is not finite cannot be handed back like other failed centres, or the NaN
    // would spread into the caller's positions; the origin is returned in its place.
    for (const Vec3 centre : {Vec3(nan, 0, 0), Vec3(0, std::numeric_limits<float>::infinity(), 0)}) {
        const NavMeshHit hit = mesh.FindNearestPoint(centre, 100, NavAreas::All);
        EXPECT_FALSE(hit.found);
        EXPECT_EQ(hit.point, Vec3(0, 0, 0));
    }
    EXPECT_FALSE(mesh.FindNearestPoint({1, 1, 1}, nan, NavAreas::All).found);
    EXPECT_FALSE(NavMesh().FindNearestPoint({1, 1, 1}, 100, NavAreas::All).found);
}

// The grid must never change the answer: random centres on an uneven mesh with holes and two floors,
// checked against every triangle.
TEST(NavMeshQuery, TheGridFindsWhatASearchOfEveryTriangleFinds) {
    // The hole rule leaves out one cell in five, as each row steps through all remainders of 5.
    // The floor measures 21 by 14.
    Kiln::WalkableTriangles t =
        NavTesting::Floor(30, 20, 0.7f, [](int x, int z) { return (x * 7 + z * 3) % 5 == 0; });
    for (std::size_t i = 0; i < t.vertices.size(); ++i) {
        // The heights are bent before the upper floor is appended, so that floor stays level at y
        // = 4 while this one stays within 0.8 of zero.
        t.vertices[i].y = std::sin(t.vertices[i].x) * 0.5f + std::cos(t.vertices[i].z * 1.3f) * 0.3f;
    }
    t.Append(NavTesting::Floor(6, 6, 1.5f, {}, 0, 1), glm::translate(Kiln::Mat4(1.0f), Vec3(3, 4, 2)));
    const NavMesh mesh = NavMesh::Build(t, "uneven");
    Kiln::Random random{42};
    for (int i = 0; i < 1500; ++i) {
        // The ranges reach 5 units past the lower floor on each side and above the upper one, so
        // centres beyond the mesh are tried as well. The fixed seed makes a failing query number
        // repeatable.
        const Vec3 centre{random.Range(-5.0f, 26.0f), random.Range(-3.0f, 7.0f), random.Range(-5.0f, 19.0f)};
        const float maxDistance = random.Range(0.0f, 6.0f);
        // Every third query allows area 0 only, which shuts out the upper floor even where it is
        // nearer.
        const int mask = i % 3 == 0 ? 1 : NavAreas::All;
        const NavMeshHit expected = NavTesting::BruteNearest(mesh, centre, maxDistance, mask);
        const NavMeshHit hit = mesh.FindNearestPoint(centre, maxDistance, mask);
        ASSERT_EQ(hit.found, expected.found) << "query " << i;
        if (hit.found) {
            // Distances are compared, not triangles: a nearest point on a shared edge belongs to
            // two triangles equally, and either is a right answer.
            ASSERT_NEAR(hit.distance, expected.distance, 1e-3f) << "query " << i;
        }
    }
}

} // namespace
