// The level editor's shapes gathered from a small scene built in code: the spawn marker, a trigger box,
// a spawner and a pickup source of the framework (the game has neither), and a navigation mesh.
#include "Varnholt/Tools/EditorShapes.hpp"

#include "Varnholt/Gameplay/Level.hpp"
#include "navigation/NavigationSystem.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/SphereCollider.hpp"
#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace Varnholt::Tools {
namespace {

using Kiln::Vec3;

// An empty component: it serves as the type that the spawner and pickup source are made for, and
// as the owner of the navigation source.
class Crate : public Kiln::Component {};

// The smallest spawner that can be created; its hook is empty because the tests look only at the
// shape drawn where it stands.
class CrateSpawner : public Quillbeam::Gameplay::World::Spawner<Crate> {
protected:
    void OnSpawn(Crate&) override {}
};

class CrateField : public Quillbeam::Gameplay::World::PickupSource<Crate> {
protected:
    void OnCreatePickup(Crate&) override {}
};

// Compares colours exactly, with no tolerance, and keeps the order in which segments were drawn.
// AidCubeCentres needs that order, since it cuts the result into runs of twelve.
std::vector<Kiln::DebugLines::Segment> OfColor(const Kiln::DebugLines& lines, const Kiln::Color& color) {
    std::vector<Kiln::DebugLines::Segment> found;
    for (const auto& segment : lines.Segments()) {
        if (segment.color == Kiln::Vec4(color.r, color.g, color.b, color.a)) {
            found.push_back(segment);
        }
    }
    return found;
}

// Every end of the segments lies on the surface of the box (on one of its faces, within it).
bool OnBoxSurface(const std::vector<Kiln::DebugLines::Segment>& segments, const Kiln::Bounds& box) {
    // Per axis, d is how far the point lies beyond the face: negative inside, positive outside.
    // The largest of the three is therefore 0 on the surface. For extents {2, 1.5, 0.25} the
    // centre gives -0.25 and fails, while a corner gives 0 and passes.
    const auto on = [&](const Vec3& p) {
        const Vec3 d = glm::abs(p - box.center) - box.extents;
        return std::max({d.x, d.y, d.z}) > -1e-4f && std::max({d.x, d.y, d.z}) < 1e-4f;
    };
    // An empty list passes too, so a caller has to check the number of segments as well.
    return std::all_of(segments.begin(), segments.end(),
                       [&](const auto& s) { return on(s.from) && on(s.to); });
}

// Each test gets a new world, shapes and lines, so neither watched types nor objects carry over
// from one test to the next.
class EditorShapesTest : public testing::Test {
protected:
    Kiln::World world{1};
    EditorShapes shapes;
    Kiln::DebugLines lines;
};

TEST_F(EditorShapesTest, TheSpawnPointIsASphereOfTheMarkersColourAndSize) {
    auto& level = world.CreateObject("Level").AddComponent<Varnholt::Gameplay::Level>();
    level.Transform().SetPosition({1, 0, 40});
    level.Transform().SetEulerAngles({0, 90, 0}); // the marker is added unrotated
    // The expected centre is the plain sum {1, 0, 40} + {0, 0.3, 2} = {1, 0.3, 42}. If the level's
    // quarter turn were applied, the 2 units would go along x instead of z.
    level.playerSpawnPoint = {0, 0.3f, 2};
    shapes.Gather(world, lines);
    const auto sphere = OfColor(lines, Varnholt::Gameplay::Level::SpawnMarkerColor);
    ASSERT_EQ(sphere.size(), 3u * Kiln::DebugLines::DefaultCircleSegments) << "three great circles";
    for (const auto& segment : sphere) {
        EXPECT_NEAR(glm::distance(segment.from, Vec3(1, 0.3f, 42)),
                    Varnholt::Gameplay::Level::SpawnMarkerRadius, 1e-4f);
    }
    // The sphere is all that was drawn: the level adds no segments of another colour.
    EXPECT_EQ(lines.Segments().size(), sphere.size());
}

TEST_F(EditorShapesTest, OnlyActiveTriggerVolumesAreBoxedAroundTheirWorldBounds) {
    auto& gate = world.CreateObject("Gate");
    gate.Transform().SetPosition({2, 0, 30});
    auto& trigger = gate.AddComponent<Kiln::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0, 1.5f, 0};
    trigger.size = {4, 3, 0.5f};
    world.CreateObject("Wall").AddComponent<Kiln::BoxCollider>(); // solid: not a trigger volume
    auto& hidden = world.CreateObject("Hidden");
    hidden.AddComponent<Kiln::SphereCollider>().isTrigger = true;
    // An inactive object and a disabled collider are two separate ways to switch a trigger off, so
    // each has its own case.
    hidden.SetActive(false);
    auto& disabled = world.CreateObject("Disabled").AddComponent<Kiln::BoxCollider>();
    disabled.isTrigger = true;
    disabled.SetEnabled(false);
    shapes.Gather(world, lines);
    const auto boxes = OfColor(lines, EditorShapes::TriggerColor);
    ASSERT_EQ(boxes.size(), 12u) << "one box of twelve edges: the gate's";
    // The box's centre is the object's position plus the collider's own centre, {2, 0, 30} + {0,
    // 1.5, 0}. Bounds takes half sizes, so {4, 3, 0.5} becomes {2, 1.5, 0.25}.
    EXPECT_TRUE(OnBoxSurface(boxes, Kiln::Bounds{{2, 1.5f, 30}, {2, 1.5f, 0.25f}}));
    EXPECT_EQ(lines.Segments().size(), 12u);
}

// The centre of each cube of twelve edges, in order; every edge of a cube lies on its surface.
std::vector<Vec3> AidCubeCentres(const std::vector<Kiln::DebugLines::Segment>& segments) {
    std::vector<Vec3> centres;
    // Only whole groups of twelve are read, which keeps the iterators inside the vector; leftover
    // segments are reported by the remainder check after the loop.
    for (std::size_t i = 0; i + 12 <= segments.size(); i += 12) {
        const std::vector<Kiln::DebugLines::Segment> cube(segments.begin() + static_cast<std::ptrdiff_t>(i),
                                                          segments.begin() +
                                                              static_cast<std::ptrdiff_t>(i + 12));
        Vec3 sum(0);
        for (const auto& edge : cube) {
            sum += edge.from + edge.to;
        }
        // Twelve edges have 24 ends, and each corner of a cube is an end of three edges. All
        // corners thus weigh the same and the mean is the centre.
        const Vec3 centre = sum / 24.0f;
        EXPECT_TRUE(OnBoxSurface(cube, Kiln::Bounds{centre, Vec3(EditorShapes::AidCubeSize / 2)}))
            << "cube " << i / 12;
        centres.push_back(centre);
    }
    EXPECT_EQ(segments.size() % 12, 0u);
    return centres;
}

// The size assertion leaves only this function, not the calling test, but it keeps the loop from
// indexing past the shorter list. Centres are compared pairwise, so their order counts too.
void ExpectCentres(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(glm::distance(actual[i], expected[i]), 0, 1e-5f) << what << ", cube " << i;
    }
}

TEST_F(EditorShapesTest, AWatchedSpawnerIsAQuarterUnitYellowCube) {
    auto& spawner = world.CreateObject("Spawner").AddComponent<CrateSpawner>();
    spawner.Transform().SetPosition({0, 0, 5});
    shapes.Gather(world, lines);
    EXPECT_TRUE(lines.Empty()) << "nothing is watched yet";

    // Spawners are found by the type they spawn: the first Gather drew nothing although the
    // spawner was already in the world.
    shapes.WatchSpawners<Crate>();
    shapes.Gather(world, lines);
    ExpectCentres(AidCubeCentres(OfColor(lines, EditorShapes::AidColor)), {{0, 0, 5}}, "spawner");
    EXPECT_EQ(lines.Segments().size(), 12u);
}

TEST_F(EditorShapesTest, PickupAidsStandAtTheGridPointsInWorldSpaceOnceTheGridIsSet) {
    // With a spacing of 1, a width of 2 gives x = -1, 0, 1 and a depth of 1 gives z = -0.5, 0.5,
    // hence six cubes. They are listed with z changing fastest, as ExpectCentres needs.
    const struct {
        const char* name;
        float maxDistanceX;
        float maxDistanceZ;
        bool useNavMesh;
        std::vector<Vec3> centres;
    } rows[] = {
        {"a grid 2 wide and 1 deep",
         2,
         1,
         false,
         {{-1, 0, -0.5f}, {-1, 0, 0.5f}, {0, 0, -0.5f}, {0, 0, 0.5f}, {1, 0, -0.5f}, {1, 0, 0.5f}}},
        {"the same grid placing on the navigation mesh",
         2,
         1,
         true,
         {{-1, 0, -0.5f}, {-1, 0, 0.5f}, {0, 0, -0.5f}, {0, 0, 0.5f}, {1, 0, -0.5f}, {1, 0, 0.5f}}},
        {"no depth: three slots, no aids", 2, 0, false, {}},
        {"no width or depth: one slot, no aids", 0, 0, false, {}},
    };
    for (const auto& row : rows) {
        // A world for each row keeps the fields of earlier rows from adding their cubes.
        Kiln::World rowWorld{1};
        // The slots are laid out at creation: the source is made from a template that has its settings.
        auto& fieldTemplate = rowWorld.CreateTemplate("Field");
        auto& settings = fieldTemplate.AddComponent<CrateField>();
        settings.maxDistanceX = row.maxDistanceX;
        settings.maxDistanceZ = row.maxDistanceZ;
        settings.distanceBetween = 1;
        settings.useNavMesh = row.useNavMesh;
        // The copy stands at {3, 1, 20}, yet the expected centres don't include that offset: the
        // aids are drawn at the bare grid points.
        const auto& field =
            *rowWorld.Copy(fieldTemplate, {3, 1, 20}, Kiln::QuatIdentity, nullptr).GetComponent<CrateField>();
        // Slots exist even in the rows that expect no aids, so missing cubes there can't be
        // explained by an empty source.
        EXPECT_FALSE(field.Slots().empty()) << row.name;
        EditorShapes rowShapes;
        rowShapes.WatchPickupSources<Crate>();
        // The lines are shared by all rows, which works because Gather replaces their contents.
        rowShapes.Gather(rowWorld, lines);
        ExpectCentres(AidCubeCentres(OfColor(lines, EditorShapes::AidColor)), row.centres, row.name);
        // Were the template drawn as well, the first row would give 144 segments instead of 72.
        EXPECT_EQ(lines.Segments().size(), 12 * row.centres.size())
            << row.name << ": templates are not shown";
    }
}

TEST_F(EditorShapesTest, TheNavigationMeshsTrianglesAreOutlined) {
    Kiln::NavigationSystem navigation(world);
    shapes.Gather(world, lines);
    EXPECT_TRUE(lines.Empty()) << "no mesh yet";
    Kiln::WalkableTriangles ground;
    ground.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    // Two triangles split the square along the diagonal from corner 0 to corner 2; areas has one
    // entry per triangle.
    ground.indices = {0, 1, 2, 0, 2, 3};
    ground.areas = {0, 0};
    auto& owner = world.CreateObject("Ground").AddComponent<Crate>();
    navigation.SetSource(owner, ground, "ground");
    shapes.Gather(world, lines);
    const auto edges = OfColor(lines, EditorShapes::NavMeshColor);
    // Three edges for each of two triangles: the shared diagonal is drawn twice, not merged.
    ASSERT_EQ(edges.size(), 6u);
    for (const auto& edge : edges) {
        EXPECT_EQ(edge.from.y, 0);
        EXPECT_TRUE(edge.from.x == 0 || edge.from.x == 4) << "every end is a corner of the ground";
    }
}

TEST_F(EditorShapesTest, ASteadyGatherAllocatesNothing) {
    auto& level = world.CreateObject("Level").AddComponent<Varnholt::Gameplay::Level>();
    for (int i = 0; i < 20; ++i) {
        auto& gate = world.CreateObject("Gate", &level.Transform());
        gate.AddComponent<Kiln::BoxCollider>().isTrigger = true;
    }
    // No such spawner is in this world, so the steady gather also includes a search that finds
    // nothing.
    shapes.WatchSpawners<Crate>();
    shapes.Gather(world, lines); // warms up the lines' storage
    const std::size_t count = lines.Segments().size();
    // Counting starts after the first Gather, so only the second one is measured.
    KilnTests::AllocationCounter allocations;
    shapes.Gather(world, lines);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(lines.Segments().size(), count) << "gathered again, not added to";
}

} // namespace
} // namespace Varnholt::Tools
