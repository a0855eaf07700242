/*
 * Checks which triangle lists NavMesh::Build accepts and what it makes of them. Broken lists start
 * as one good triangle, are spoiled by a small edit and must end in a ContentError that opens with
 * the source name. Good lists come from a generated floor, from corners written out by hand or
 * from a box mesh filtered by AppendWalkable, and are judged by the triangles, neighbours and
 * vertices of the built mesh. A render mesh can also be refused earlier, while it is being
 * appended.
 */
#include "NavTestMeshes.hpp"

#include "navigation/NavMesh.hpp"
#include "render/Primitives.hpp"
#include "scene/FieldJson.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using Kiln::NavMesh;
using Kiln::Vec3;
using Kiln::WalkableTriangles;

// Valid as it stands: three corners on the ground, one index triple and one area. The bad cases
// rely on this, since a second fault here could be reported in place of the one they plant.
WalkableTriangles OneTriangle() {
    return {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {0}};
}

TEST(NavMeshBuild, BadContentIsAContentErrorThatNamesTheSourceAndTheFault) {
    struct Case {
        const char* name;
        void (*edit)(WalkableTriangles&);
        const char* message;
    };
    const Case cases[] = {
        {"empty", [](WalkableTriangles& t) { t = {}; }, "the navigation mesh is empty"},
        {"no triangles",
         [](WalkableTriangles& t) {
             // Areas are cleared along with the indices so that their counts still agree, 0 for 0;
             // the lack of triangles is then the fault left to report, even though three vertices
             // remain.
             t.indices.clear();
             t.areas.clear();
         },
         "empty"},
        {"NaN vertex",
         [](WalkableTriangles& t) { t.vertices[1].y = std::numeric_limits<float>::quiet_NaN(); },
         "vertex 1 is not finite"},
        {"infinite vertex",
         [](WalkableTriangles& t) { t.vertices[2].x = std::numeric_limits<float>::infinity(); },
         "vertex 2 is not finite"},
        {"repeated corner",
         [](WalkableTriangles& t) {
             t.indices = {0, 1, 1};
         },
         "triangle 0 is degenerate"},
        {"corners in a line",
         [](WalkableTriangles& t) {
             // The corners now lie at x = 0, 1 and 2 on one line, so the triangle has three
             // different vertices but no surface.
             t.vertices[2] = {2, 0, 0};
         },
         "triangle 0 is degenerate"},
        {"standing upright",
         [](WalkableTriangles& t) {
             // This triangle has a real surface in space, but seen from above its corners fall at
             // x = 0, 1 and 0 with z = 0, a line. It covers no ground and so counts as degenerate
             // too.
             t.vertices[2] = {0, 1, 0};
         },
         "triangle 0 is degenerate"},
        {"index outside", [](WalkableTriangles& t) { t.indices[2] = 3; }, "triangle 0 names vertex 3 of 3"},
        {"negative index", [](WalkableTriangles& t) { t.indices[0] = -1; }, "names vertex -1"},
        {"half a triangle", [](WalkableTriangles& t) { t.indices.push_back(0); },
         "not a whole number of triangles"},
        {"missing area", [](WalkableTriangles& t) { t.areas.clear(); }, "0 areas for 1 triangles"},
        {"area too large", [](WalkableTriangles& t) { t.areas[0] = 32; }, "has area 32; areas are 0 to 31"},
        {"negative area", [](WalkableTriangles& t) { t.areas[0] = -1; }, "has area -1"},
    };
    for (const Case& c : cases) {
        // A fresh triangle for each case keeps one edit from leaking into the next.
        WalkableTriangles t = OneTriangle();
        c.edit(t);
        try {
            NavMesh::Build(t, "Navigation/Bad.json");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const Kiln::ContentError& error) {
            const std::string what = error.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands that the source name is a prefix and not just somewhere in the text.
            EXPECT_EQ(what.rfind("Navigation/Bad.json: ", 0), 0u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
        }
    }
}

TEST(NavMeshBuild, EitherWindingGivesTheSameInsideAndNeighbours) {
    for (const bool flipped : {false, true}) {
        WalkableTriangles floor = NavTesting::Floor(2, 1, 1);
        if (flipped) {
            // Swapping the last two corners of each index triple reverses its winding and leaves
            // the shape as it was.
            for (std::size_t i = 0; i < floor.indices.size(); i += 3) {
                std::swap(floor.indices[i + 1], floor.indices[i + 2]);
            }
        }
        const NavMesh mesh = NavMesh::Build(floor, "floor");
        int links = 0;
        for (const Kiln::NavTriangle& t : mesh.Triangles()) {
            const Kiln::Vec2 centre =
                (Kiln::Vec2(t.corners[0].x, t.corners[0].z) + Kiln::Vec2(t.corners[1].x, t.corners[1].z) +
                 Kiln::Vec2(t.corners[2].x, t.corners[2].z)) /
                3.0f;
            // The centroid lies strictly inside, so Side must be positive for every edge whichever
            // way the input was wound. A neighbour index of 0 or more marks a linked edge; the
            // comparison adds 1 to the sum for each.
            for (int e = 0; e < 3; ++e) {
                EXPECT_GT(t.Side(e, centre), 0) << "flipped " << flipped;
                links += t.neighbours[static_cast<std::size_t>(e)] >= 0;
            }
        }
        // Two cells of two triangles: one diagonal in each cell and one edge between the cells.
        EXPECT_EQ(links, 2 * 3) << "flipped " << flipped;
    }
}

TEST(NavMeshBuild, CornersRepeatedPerFaceAreMergedSoThatFacesBecomeNeighbours) {
    // Two triangles with their own copies of the shared corners, as render meshes store them.
    const WalkableTriangles split{
        {{0, 0, 0}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 2, 3, 4, 5}, {0, 0}};
    // Six vertices go in, but (0, 0, 0) and (1, 0, 1) each occur twice, which leaves four. Without
    // the merge the two faces would have no index in common along their shared diagonal.
    const NavMesh mesh = NavMesh::Build(split, "split");
    EXPECT_EQ(mesh.Vertices().size(), 4u);
    EXPECT_NE(std::count(mesh.Triangle(0).neighbours.begin(), mesh.Triangle(0).neighbours.end(), 1), 0);
    EXPECT_NE(std::count(mesh.Triangle(1).neighbours.begin(), mesh.Triangle(1).neighbours.end(), 0), 0);
}

TEST(NavMeshBuild, FromRenderMeshesOnlyTheFacesThatOneCanStandOnJoin) {
    WalkableTriangles walkable;
    // A 10 x 1 x 10 slab: only its top (two triangles) is walkable; its sides and bottom are not.
    const Kiln::Mat4 slab = glm::scale(Kiln::Mat4(1.0f), Vec3(10, 1, 10));
    walkable.AppendWalkable(*Kiln::Primitives::Box(), slab, 3, 45);
    // A box side has two triangles, so a count of 2 means that one side passed. It is an ASSERT
    // because the checks below make sense only for that side.
    ASSERT_EQ(walkable.TriangleCount(), 2);
    EXPECT_EQ(walkable.areas, (std::vector<int>{3, 3}));
    const NavMesh mesh = NavMesh::Build(walkable, "slab");
    for (const Kiln::NavTriangle& t : mesh.Triangles()) {
        EXPECT_FLOAT_EQ(t.corners[0].y, 0.5f);
    }
    // Mirrored, the box's bottom turns into its top: still only the upper face joins.
    WalkableTriangles mirrored;
    // Scaling y by -1 reverses the winding as well as the height, so a face normal taken from the
    // corner order alone would point the wrong way. The side at y = -0.5 lands at 0.5, the height
    // expected below.
    mirrored.AppendWalkable(*Kiln::Primitives::Box(), glm::scale(slab, Vec3(1, -1, 1)), 0, 45);
    ASSERT_EQ(mirrored.TriangleCount(), 2);
    EXPECT_FLOAT_EQ(NavMesh::Build(mirrored, "m").Triangle(0).corners[0].y, 0.5f);
}

TEST(NavMeshBuild, ARenderMeshWithACornerThatIsNotFiniteIsAContentError) {
    Kiln::Mesh mesh{"Track"};
    mesh.SetVertices(
        std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, std::numeric_limits<float>::quiet_NaN()}});
    mesh.SetTriangles(std::vector<int>{0, 2, 1});
    WalkableTriangles walkable;
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the wording, then rethrows so that EXPECT_THROW still
                // sees the exception and checks its type. The message names the mesh, as no source
                // name has been given at this stage.
                walkable.AppendWalkable(mesh, Kiln::Mat4(1.0f), 0, 45);
            } catch (const Kiln::ContentError& error) {
                EXPECT_STREQ(error.what(), "mesh \"Track\": vertex 2 is not finite");
                throw;
            }
        },
        Kiln::ContentError);
}

} // namespace
