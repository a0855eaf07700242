/*
 * Checks how a list of points becomes a mesh of unit boxes joined by bridges. Each used point
 * gives 8 vertices and 36 indices, and from the second box on, the indices of the bridge back to
 * the previous box follow those of the box itself. The tests use this layout to cut single solids
 * out of the index list, compare the corners a bridge touches with named sets, and check that
 * faces look outwards. Others cover skipping, ranges, pivot, width and empty input.
 */
#include "Quillbeam/Helpers/MeshHelper.hpp"
#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <vector>

using Quillbeam::Helpers::MeshHelper;
using Quillbeam::Helpers::PointsToMeshOptions;
using Quillbeam::Helpers::PointsToMeshResult;

namespace {

// Twelve triangles of three indices, the stride between solids in the index list.
constexpr int BoxIndices = 36;

PointsToMeshOptions Options(Kiln::Vec3 pivot = {0, 0, 0}, float width = 1, int skip = 1) {
    return {pivot, width, skip};
}

// The corners a bridge between boxes `previous` and `previous + 1` uses: corner k of the previous box as
// k, of the current box as 8 + k.
std::set<int> BridgeCorners(const std::vector<int>& indices, std::size_t begin, std::size_t count,
                            int previous) {
    // The set drops repeats, as a corner is shared by several triangles. For `previous` = 1, index
    // 12 becomes 4 and index 16 becomes 8; an index from any other box would fall outside 0..15
    // and spoil the comparison.
    std::set<int> corners;
    for (std::size_t i = begin; i < begin + count; ++i) {
        corners.insert(indices[i] - 8 * previous);
    }
    return corners;
}

// Builds an expected set in the same numbering as BridgeCorners, so the two can be compared
// directly.
std::set<int> Corners(std::initializer_list<int> previous, std::initializer_list<int> current) {
    std::set<int> corners(previous);
    for (const int k : current) {
        corners.insert(8 + k);
    }
    return corners;
}

// What each bridge joins: the facing faces of a tube, or all corners but the trailing edge of the
// previous box and the leading edge of the current one for a diagonal band.
const std::set<int> Right = Corners({4, 5, 6, 7}, {0, 1, 2, 3});
const std::set<int> Left = Corners({0, 1, 2, 3}, {4, 5, 6, 7});
const std::set<int> Up = Corners({1, 3, 5, 7}, {0, 2, 4, 6});
const std::set<int> Down = Corners({0, 2, 4, 6}, {1, 3, 5, 7});
const std::set<int> UpRight = Corners({1, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 6});
const std::set<int> UpLeft = Corners({0, 1, 2, 3, 5, 7}, {0, 2, 4, 5, 6, 7});
const std::set<int> DownRight = Corners({0, 2, 4, 5, 6, 7}, {0, 1, 2, 3, 5, 7});
const std::set<int> DownLeft = Corners({0, 1, 2, 3, 4, 6}, {1, 3, 4, 5, 6, 7});

struct StepCase {
    const char* name;
    Kiln::Vec3 to; // from (0, 0, 0)
    const std::set<int>* bridge;
    // 24 for a tube, which has four sides of two triangles and no end faces, or 36 for a diagonal
    // band.
    std::size_t bridgeIndices;
    bool apart = true; // the boxes stand apart, so both solids have volume and faces to check
};

class BridgeCases : public ::testing::TestWithParam<StepCase> {};

// Every triangle of a solid faces away from a point inside it: the box's centre, or the middle of the
// step for a bridge.
void ExpectFacesAwayFrom(const Kiln::Mesh& mesh, std::size_t begin, std::size_t count,
                         const Kiln::Vec3& inside, const std::string& what) {
    // Works for convex solids, where an inner point lies behind every face. A triangle on the
    // right side of a box has a normal along +x, while the way from it to the centre runs along
    // -x, so the dot product is negative. `count` must be a multiple of 3.
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    for (std::size_t i = begin; i < begin + count; i += 3) {
        const Kiln::Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Kiln::Vec3 normal = glm::cross(b - a, c - a);
        // Without area the normal is zero and has no direction to judge.
        EXPECT_GT(glm::length(normal), 1e-4f) << what << ": triangle " << (i - begin) / 3 << " has no area";
        EXPECT_LT(glm::dot(normal, inside - a), 0) << what << ": triangle " << (i - begin) / 3 << " faces in";
    }
}

} // namespace

// No options are passed, so the first point serves as the pivot and (7, -3, 5) ends up at the
// origin. Corner 5 = 4 + 1, for example, is right and top but not at the larger z: (0.5, 0.5,
// -0.5).
TEST(MeshHelperTest, OnePointGivesOneUnitBoxAroundTheOriginWithItsCornersInOrder) {
    const std::vector<Kiln::Vec3> points = {{7, -3, 5}};
    const PointsToMeshResult result = MeshHelper::PointsToMesh(points);
    ASSERT_TRUE(result.Mesh);
    EXPECT_EQ(result.Mesh->Name(), "Result Mesh");
    EXPECT_EQ(result.Points, (std::vector<Kiln::Vec3>{{0, 0, 0}}));
    ASSERT_EQ(result.Mesh->VertexCount(), 8);
    EXPECT_EQ(result.Mesh->Triangles().size(), 36u);
    for (int k = 0; k < 8; ++k) {
        const Kiln::Vec3 expected{(k & 4) ? 0.5f : -0.5f, (k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f};
        EXPECT_EQ(result.Mesh->Vertices()[k], expected) << "corner " << k;
    }
    ExpectFacesAwayFrom(*result.Mesh, 0, BoxIndices, {0, 0, 0}, "box");
    // Normals, bounds and tangents are worked out for the caller.
    EXPECT_EQ(result.Mesh->Normals().size(), 8u);
    EXPECT_EQ(result.Mesh->Tangents().size(), 8u);
    EXPECT_EQ(result.Mesh->Bounds(), (Kiln::Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}));
}

TEST_P(BridgeCases, TheStepPicksTheBridgeAndEveryFaceLooksOut) {
    const StepCase& c = GetParam();
    const std::vector<Kiln::Vec3> points = {{0, 0, 0}, c.to};
    const PointsToMeshResult result = MeshHelper::PointsToMesh(points, Options());
    const std::vector<int>& indices = result.Mesh->Triangles();
    ASSERT_EQ(result.Mesh->VertexCount(), 16);
    ASSERT_EQ(indices.size(), 2 * BoxIndices + c.bridgeIndices);
    // The second box's own triangles come first, then the bridge back to the first box.
    for (std::size_t i = BoxIndices; i < 2 * BoxIndices; ++i) {
        // Both boxes use the same triangle pattern; the second is shifted by the 8 vertices of the
        // first.
        EXPECT_EQ(indices[i], indices[i - BoxIndices] + 8);
    }
    EXPECT_EQ(BridgeCorners(indices, 2 * BoxIndices, c.bridgeIndices, 0), *c.bridge);
    if (c.apart) {
        ExpectFacesAwayFrom(*result.Mesh, BoxIndices, BoxIndices, c.to, "second box");
        ExpectFacesAwayFrom(*result.Mesh, 2 * BoxIndices, c.bridgeIndices, c.to * 0.5f, "bridge");
    }
}

// A step with dy strictly between -1 and 1 is horizontal, and goes right only if dx is above 0.
// Otherwise dx strictly between -1 and 1 makes it vertical, and anything else is diagonal. The
// later cases sit on or next to these limits: (0.99, -1) is still vertical, while (1, 2) is
// already diagonal.
INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeCases,
    ::testing::Values(StepCase{"right", {5, 0.5f, 0}, &Right, 24}, StepCase{"left", {-5, 0, 0}, &Left, 24},
                      StepCase{"up", {0.5f, 5, 0}, &Up, 24}, StepCase{"down", {-0.5f, -5, 0}, &Down, 24},
                      StepCase{"upRight", {3, 3, 0}, &UpRight, 36},
                      StepCase{"upLeft", {-3, 3, 0}, &UpLeft, 36},
                      StepCase{"downRight", {3, -3, 0}, &DownRight, 36},
                      StepCase{"downLeft", {-3, -3, 0}, &DownLeft, 36},
                      StepCase{"samePlaceCountsAsLeft", {0, 0, 9}, &Left, 24, false},
                      StepCase{"dyOfOneIsNoLongerHorizontal", {0, 1, 0}, &Up, 24, false},
                      StepCase{"dyOfMinusOneGoesDown", {0.99f, -1, 0}, &Down, 24, false},
                      StepCase{"dxOfOneIsDiagonal", {1, 2, 0}, &UpRight, 36, false},
                      StepCase{"dxZeroWithDyAboveOneIsVertical", {0, 2, 0}, &Up, 24, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MeshHelperTest, SkipStepUsesEveryNthPointAndBridgesFromTheOneNPlacesBefore) {
    // Every second point zig-zags up; the used ones (0, 2, 4) run straight to the right.
    const std::vector<Kiln::Vec3> points = {{0, 0, 0}, {2, 9, 0}, {4, 0, 0}, {6, 9, 0}, {8, 0, 0}};
    // Bridging from the direct neighbour would show here: from (2, 9) to (4, 0) is a step down and
    // to the right, with a diagonal band of 36 indices instead of a tube of 24.
    const PointsToMeshResult result = MeshHelper::PointsToMesh(points, Options({0, 0, 0}, 1, 2));
    EXPECT_EQ(result.Points, (std::vector<Kiln::Vec3>{{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}));
    const std::vector<int>& indices = result.Mesh->Triangles();
    ASSERT_EQ(indices.size(), 3u * BoxIndices + 2 * 24);
    EXPECT_EQ(BridgeCorners(indices, 2 * BoxIndices, 24, 0), Right);
    // The third box fills the 36 indices after the first bridge, so its own bridge starts at 3 *
    // 36 + 24 = 132.
    EXPECT_EQ(BridgeCorners(indices, 3 * BoxIndices + 24, 24, 1), Right);
}

TEST(MeshHelperTest, ASkipStepBelowOneWarnsOnceAndUsesEveryPoint) {
    const std::vector<Kiln::Vec3> points = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}};
    const PointsToMeshResult everyPoint = MeshHelper::PointsToMesh(points, Options({0, 0, 0}, 1, 1));
    for (const int skip : {0, -3}) {
        // A new capture per pass, opened after the reference mesh is built, so the count of 1
        // belongs to this call alone.
        Kiln::LogCapture log;
        const PointsToMeshResult result = MeshHelper::PointsToMesh(points, Options({0, 0, 0}, 1, skip));
        EXPECT_EQ(result.Points, everyPoint.Points);
        EXPECT_EQ(result.Mesh->Triangles(), everyPoint.Mesh->Triangles());
        EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("SkipStep " + std::to_string(skip) + " is below 1; using 1",
                                 Kiln::LogLevel::Warning));
    }
}

TEST(MeshHelperTest, PivotAndWidthScaleTheDistancesButNotTheBoxes) {
    const std::vector<Kiln::Vec3> points = {{10, 10, 4}, {14, 12, 7}};
    const PointsToMeshResult result = MeshHelper::PointsToMesh(points, Options({10, 10, 0}, 0.5f));
    // The pivot is subtracted before the width is applied: (14 - 10, 12 - 10, 7 - 0) * 0.5 = (2,
    // 1, 3.5).
    EXPECT_EQ(result.Points, (std::vector<Kiln::Vec3>{{0, 0, 2}, {2, 1, 3.5f}}));
    const auto& v = result.Mesh->Vertices();
    // Vertices 8 and 15 are corners 0 and 7 of the second box, half a unit either side of (2, 1):
    // the width leaves the box size at 1.
    EXPECT_EQ(v[8], Kiln::Vec3(1.5f, 0.5f, -0.5f));
    EXPECT_EQ(v[15], Kiln::Vec3(2.5f, 1.5f, 0.5f));
    for (const Kiln::Vec3& vertex : v) {
        EXPECT_EQ(std::abs(vertex.z), 0.5f); // a point's z never reaches a vertex
    }
    EXPECT_EQ(BridgeCorners(result.Mesh->Triangles(), 2 * BoxIndices, 36, 0), UpRight);
}

// Both ends of the range are inclusive: 1 to 2 gives two points, and -5 to 99 becomes 0 to 3.
TEST(MeshHelperTest, TheRangeIsClampedToTheList) {
    const std::vector<Kiln::Vec3> points = {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}};
    const PointsToMeshResult wide = MeshHelper::PointsToMesh(points, -5, 99, Options());
    EXPECT_EQ(wide.Points.size(), 4u);
    const PointsToMeshResult middle = MeshHelper::PointsToMesh(points, 1, 2, Options());
    EXPECT_EQ(middle.Points, (std::vector<Kiln::Vec3>{{3, 0, 0}, {6, 0, 0}}));
    EXPECT_EQ(middle.Mesh->Vertices()[0],
              Kiln::Vec3(2.5f, -0.5f, -0.5f)); // box numbers start at 0 in a range
}

TEST(MeshHelperTest, FewerPointsThanOneBoxNeedsGiveAnEmptyNamedMesh) {
    const std::vector<Kiln::Vec3> points = {{0, 0, 0}, {3, 0, 0}};
    const std::vector<Kiln::Vec3> none;
    // Covers a range that ends before it starts, one that starts past the list, and an empty list
    // through each overload. A start past the end is not pulled back to the last point. The last
    // call has no first point to take as pivot.
    const PointsToMeshResult results[] = {
        MeshHelper::PointsToMesh(points, 2, 1, Options()), MeshHelper::PointsToMesh(points, 5, 9, Options()),
        MeshHelper::PointsToMesh(none, Options()), MeshHelper::PointsToMesh(none, 0, 3, Options()),
        MeshHelper::PointsToMesh(none)};
    for (const PointsToMeshResult& result : results) {
        // Callers get a real mesh even when there is nothing to draw, so they need no null check
        // on this path.
        ASSERT_TRUE(result.Mesh);
        EXPECT_EQ(result.Mesh->Name(), "Result Mesh");
        EXPECT_EQ(result.Mesh->VertexCount(), 0);
        EXPECT_TRUE(result.Mesh->Triangles().empty());
        EXPECT_TRUE(result.Points.empty());
    }
}

TEST(MeshHelperTest, EachCallBuildsANewMesh) {
    const std::vector<Kiln::Vec3> points = {{0, 0, 0}};
    // Both temporary results live until the comparison is done, so the second mesh cannot take
    // over the address of a freed first one.
    EXPECT_NE(MeshHelper::PointsToMesh(points).Mesh, MeshHelper::PointsToMesh(points).Mesh);
}
