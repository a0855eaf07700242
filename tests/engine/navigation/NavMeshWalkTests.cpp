/*
 * Checks NavMesh::MoveAlongSurface, which takes a location and a step over the ground and returns
 * a new location. Locations come from At, which looks up the triangle under a point, and each
 * result can be the start of the next move. The first tests compare single steps with end points
 * worked out by hand for slopes, walls, masked areas and holes. The last one feeds the walker's
 * own result back in thousands of times, so that small errors would have the chance to add up.
 */
#include "NavTestMeshes.hpp"

#include "core/Random.hpp"
#include "navigation/NavMesh.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kiln::NavMesh;
using Kiln::NavMeshLocation;
using Kiln::Vec2;
using Kiln::Vec3;
namespace NavAreas = Kiln::NavAreas;

// The mesh must lie within 1 unit of the point. A miss is reported but does not stop the test, and
// the location then holds triangle -1.
NavMeshLocation At(const NavMesh& mesh, Vec3 point) {
    const Kiln::NavMeshHit hit = mesh.FindNearestPoint(point, 1, NavAreas::All);
    EXPECT_TRUE(hit.found);
    return {hit.triangle, hit.point};
}

TEST(NavMeshWalk, AStepInsideTheMeshCrossesTrianglesAndFollowsTheSurface) {
    // A ramp: 4 cells long in z, rising 0.5 per unit of z.
    Kiln::WalkableTriangles ramp = NavTesting::Floor(2, 4, 1);
    for (Vec3& v : ramp.vertices) {
        v.y = v.z * 0.5f;
    }
    const NavMesh mesh = NavMesh::Build(ramp, "ramp");
    const NavMeshLocation start = At(mesh, {0.5f, 0.25f, 0.5f});
    // The step is measured over the ground in x and z, not along the slope: (0.5, 0.5) plus (1, 3)
    // gives (1.5, 3.5), and the ramp's height there is 3.5 * 0.5 = 1.75.
    const NavMeshLocation end = mesh.MoveAlongSurface(start, {1.0f, 3.0f}, NavAreas::All);
    EXPECT_NEAR(end.point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(end.point.z, 3.5f, 1e-5f);
    EXPECT_NEAR(end.point.y, 1.75f, 1e-5f);
    EXPECT_NE(end.triangle, start.triangle);
}

TEST(NavMeshWalk, DrivenStraightAtAWallTheAgentSlidesAlongIt) {
    const NavMesh mesh = NavMesh::Build(NavTesting::Floor(6, 6, 1), "room"); // x and z in [0, 6]
    struct Case {
        const char* name;
        Vec3 from;
        Vec2 step;
        Vec3 to;
    };
    // At a wall the rest of the step loses the part that points into it and keeps the part along
    // it. From (1, 5) a step of (2, 2) meets z = 6 at (2, 6) with (1, 1) left; only the 1 in x
    // survives, which ends at (3, 6). In a corner the second wall takes what the first one left.
    const Case cases[] = {
        {"head-on stops at the wall", {3, 0, 5}, {0, 4}, {3, 0, 6}},
        {"slanted slides to the right", {1, 0, 5}, {2, 2}, {3, 0, 6}},
        {"slanted slides to the left", {4, 0, 5.5f}, {-3, 1.5f}, {1, 0, 6}},
        {"along the wall from on it", {1, 0, 6}, {3, 0.5f}, {4, 0, 6}},
        {"into a corner stops in it", {5, 0, 5}, {3, 2}, {6, 0, 6}},
        {"out through the floor's side", {0.5f, 0, 3}, {-2, -1}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        const NavMeshLocation end = mesh.MoveAlongSurface(At(mesh, c.from), c.step, NavAreas::All);
        EXPECT_NEAR(end.point.x, c.to.x, 1e-4f) << c.name;
        EXPECT_NEAR(end.point.z, c.to.z, 1e-4f) << c.name;
        EXPECT_LT(NavTesting::GroundDistanceOffMesh(mesh, {end.point.x, end.point.z}), 1e-5f) << c.name;
    }
}

TEST(NavMeshWalk, AnAreaOutsideTheMaskIsAWallAndAHoleIsTooNoMatterHowLongTheStep) {
    Kiln::WalkableTriangles t = NavTesting::Floor(3, 1, 1, {}, 0, 0);
    // Both floors bring their own corners at x = 3. The walk across with all areas works only
    // because Build merges these and links the two sides.
    t.Append(NavTesting::Floor(3, 1, 1, {}, 0, 1), glm::translate(Kiln::Mat4(1.0f), Vec3(3, 0, 0)));
    const NavMesh mesh = NavMesh::Build(t, "two areas");
    const NavMeshLocation start = At(mesh, {0.5f, 0, 0.5f});
    // Mask 1 allows area 0 alone, so the seam at x = 3 acts as a wall; with all areas the same
    // start moves a full 4 units to 4.5.
    EXPECT_NEAR(mesh.MoveAlongSurface(start, {10, 0}, 1).point.x, 3, 1e-4f);
    EXPECT_NEAR(mesh.MoveAlongSurface(start, {4, 0}, NavAreas::All).point.x, 4.5f, 1e-4f);

    const NavMesh holed =
        NavMesh::Build(NavTesting::Floor(5, 1, 1, [](int x, int) { return x == 2; }), "gap");
    // The missing cell spans x = 2 to 3 and there is floor again behind it. A step of 1000 must
    // still stop at 2, which shows that the path is followed and not just its end point.
    EXPECT_NEAR(holed.MoveAlongSurface(At(holed, {0.5f, 0, 0.5f}), {1000, 0}, NavAreas::All).point.x, 2,
                1e-4f);
}

// Property: whatever the steps, a walker never stands off the mesh. An island with holes, a fixed seed,
// steps of every length and direction, some straight along edges and diagonals.
TEST(NavMeshWalk, ALongRandomWalkNeverLeavesTheMesh) {
    // In cells: a round island about 11 in radius around (12, 12), pierced by scattered single
    // cells and one block of 3 x 2. This gives the walker both outer and inner corners to get
    // caught on.
    const auto hole = [](int x, int z) {
        const int dx = x - 12, dz = z - 12;
        return dx * dx + dz * dz > 120 || (x % 6 == 3 && z % 5 == 2) || (x > 5 && x < 9 && z > 14 && z < 17);
    };
    Kiln::WalkableTriangles island = NavTesting::Floor(24, 24, 0.5f, hole);
    for (Vec3& v : island.vertices) {
        v.y = 0.2f * std::sin(v.x) * std::cos(v.z);
    }
    const NavMesh mesh = NavMesh::Build(island, "island");
    Kiln::Random random{20240611};
    NavMeshLocation walker = At(mesh, {6, 0, 6});
    float worst = 0;
    for (int i = 0; i < 20000; ++i) {
        Vec2 step{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        // Steps exactly along edges are the delicate ones, since the walker can run through
        // vertices or stay on an edge between two triangles. With the factor below they reach up
        // to 15 units, more than the island's width of 12.
        if (i % 7 == 0) {
            step = {step.x * 5, 0}; // along grid lines
        } else if (i % 11 == 0) {
            step = {step.x, step.x}; // along the diagonals
        }
        step *= random.Range(0.0f, 3.0f);
        const Vec2 before{walker.point.x, walker.point.z};
        walker = mesh.MoveAlongSurface(walker, step, NavAreas::All);
        const Vec2 ground{walker.point.x, walker.point.z};
        ASSERT_LE(glm::length(ground - before), glm::length(step) + 1e-4f) << "step " << i; // no jumps
        // Measured against the triangle the walker claims to stand on, which is stricter than
        // being somewhere on the mesh: a right point with the wrong triangle would show up here.
        worst = std::max(worst, glm::length(mesh.ClosestGroundPoint(walker.triangle, ground) - ground));
        ASSERT_NEAR(walker.point.y, mesh.Triangle(walker.triangle).HeightAt(ground), 1e-4f) << "step " << i;
    }
    EXPECT_LT(worst, 1e-5f);
}

} // namespace
