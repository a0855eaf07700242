#include "NavTestMeshes.hpp"
#include "NavTestWorld.hpp"

#include "core/Log.hpp"
#include "navigation/NavMeshAgent.hpp"
#include "navigation/NavMeshSource.hpp"
#include "render/MeshFilter.hpp"
#include "render/Primitives.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using Kiln::NavMeshAgent;
using Kiln::Vec3;

// A 10 x 10 floor whose far half (z > 5) is a ramp rising 1 per unit, given through a source component.
struct AgentWorld : NavTesting::NavTestWorld {
    AgentWorld() {
        Kiln::WalkableTriangles floor = NavTesting::Floor(10, 10, 1);
        for (Vec3& v : floor.vertices) {
            v.y = std::max(v.z - 5, 0.0f);
        }
        Kiln::SceneObject& ground = world.CreateObject("Ground");
        ground.SetActive(false);
        ground.AddComponent<Kiln::NavMeshSource>().navMesh = std::make_shared<Kiln::WalkableTriangles>(floor);
        ground.SetActive(true); // publishes the mesh it now has
    }

    NavMeshAgent& Agent(Vec3 at, float baseOffset = 0) {
        Kiln::SceneObject& object = world.CreateObject("Walker");
        object.Transform().SetPosition(at);
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.baseOffset = baseOffset;
        return agent;
    }
};

TEST(NavMeshAgent, MovesByItsVelocityAndStandsOnTheSurfacePlusItsOffset) {
    AgentWorld w;
    NavMeshAgent& agent = w.Agent({2, 0.5f, 2}, 0.5f);
    agent.SetVelocity({0, 7, 3}); // the vertical part is not motion
    w.Steps(60);
    const Vec3 at = agent.Transform().Position();
    EXPECT_NEAR(at.x, 2, 1e-4f);
    EXPECT_NEAR(at.z, 2 + 3.0f, 1e-3f);         // placed and moved in the first frame already
    EXPECT_NEAR(at.y, at.z - 5 + 0.5f, 1e-3f);  // on the ramp, plus the offset
    EXPECT_EQ(agent.Velocity(), Vec3(0, 7, 3)); // the wish stays as written
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST(NavMeshAgent, AtAWallItSlidesAndItsVelocityIsLeftAsWritten) {
    AgentWorld w;
    NavMeshAgent& agent = w.Agent({9.5f, 0, 2});
    agent.SetVelocity({6, 0, 6});
    w.Steps(31);
    EXPECT_NEAR(agent.Transform().Position().x, 10, 1e-4f);
    EXPECT_NEAR(agent.Transform().Position().z, 2 + 31 * 0.1f, 1e-3f); // 0.1 a frame, wall or not
    EXPECT_EQ(agent.Velocity(), Vec3(6, 0, 6));
}

TEST(NavMeshAgent, PlacedOffTheMeshItSnapsWithinItsBoundOrStaysPutWithOneWarning) {
    AgentWorld w;
    NavMeshAgent& near = w.Agent({-2, 0.5f, 2});
    Kiln::LogCapture log;
    NavMeshAgent& far = w.Agent({-20, 0, 4});
    far.SetVelocity({1, 0, 0});
    w.Steps(10);
    EXPECT_EQ(near.Transform().Position(), Vec3(0, 0, 2));
    EXPECT_TRUE(near.IsOnNavMesh());
    EXPECT_EQ(far.Transform().Position(), Vec3(-20, 0, 4));
    EXPECT_FALSE(far.IsOnNavMesh());
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Walker: no walkable navigation mesh within 5 units", Kiln::LogLevel::Warning));

    // Moved within reach, it is placed and walks; moved off again, it warns once more.
    far.Transform().SetPosition({-3, 0, 4});
    w.Steps(2);
    EXPECT_TRUE(far.IsOnNavMesh());
    EXPECT_GT(far.Transform().Position().x, 0);
    far.Transform().SetPosition({-30, 0, 4});
    w.Steps(3);
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 2);
}

TEST(NavMeshAgent, WritingItsPositionWarpsItThereKeptOnTheMesh) {
    AgentWorld w;
    NavMeshAgent& agent = w.Agent({1, 0, 1}, 0.25f);
    w.Step();
    agent.Transform().SetPosition({7, 4, 3}); // above the floor: lands on it, at its offset
    w.Step();
    EXPECT_EQ(agent.Transform().Position(), Vec3(7, 0.25f, 3));
    agent.Transform().SetPosition({12, 0, 3}); // beyond the edge, within reach: lands on the edge
    w.Step();
    EXPECT_EQ(agent.Transform().Position(), Vec3(10, 0.25f, 3));
    EXPECT_TRUE(agent.Warp({4, 3.25f, 8})); // onto the ramp at once
    EXPECT_NEAR(agent.Transform().Position().y, 3.25f, 1e-4f);
    EXPECT_FALSE(agent.Warp({4, 30, 8})); // out of reach: it stands where it was put
    EXPECT_EQ(agent.Transform().Position(), Vec3(4, 30, 8));
    EXPECT_FALSE(agent.IsOnNavMesh());
}

TEST(NavMeshAgent, DisabledAgentsAndAgentsOfDestroyedObjectsAreNotMoved) {
    AgentWorld w;
    NavMeshAgent& agent = w.Agent({1, 0, 1});
    agent.SetVelocity({1, 0, 0});
    w.Step();
    EXPECT_EQ(w.navigation.AgentCount(), 1);
    agent.SetEnabled(false);
    const Vec3 at = agent.Transform().Position();
    w.Steps(5);
    EXPECT_EQ(agent.Transform().Position(), at);
    EXPECT_EQ(w.navigation.AgentCount(), 0);
    agent.SetEnabled(true);
    w.world.Destroy(agent.Object());
    w.Step();
    EXPECT_EQ(w.navigation.AgentCount(), 0);
}

TEST(NavMeshSource, RenderMeshesOfTheChosenObjectsBecomeTheMeshAndAnEmptySourceIsAnError) {
    NavTesting::NavTestWorld w;
    Kiln::SceneObject& track = w.world.CreateObject("Track");
    track.Transform().SetLocalScale({4, 1, 30});
    track.Transform().SetPosition({0, -0.5f, 15});
    track.AddComponent<Kiln::MeshFilter>().SetSharedMesh(Kiln::Primitives::Box());
    Kiln::LogCapture log;
    Kiln::SceneObject& ground = w.world.CreateObject("Ground");
    auto& source = ground.AddComponent<Kiln::NavMeshSource>(); // nothing to walk on
    EXPECT_TRUE(w.navigation.Mesh().Empty());
    EXPECT_TRUE(
        log.Contains("navigation source \"Ground\": the navigation mesh is empty", Kiln::LogLevel::Error));

    source.sourceObjects = {Kiln::ObjectRef(&track)};
    source.SetEnabled(false);
    source.SetEnabled(true);
    ASSERT_EQ(w.navigation.Mesh().TriangleCount(), 2); // the top of the box only
    const Kiln::NavMeshHit hit = w.navigation.FindNearestPoint({1, 5, 10}, 10, 1);
    EXPECT_TRUE(hit.found);
    EXPECT_NEAR(glm::length(hit.point - Vec3(1, 0, 10)), 0, 1e-5f);
    source.SetEnabled(false);
    EXPECT_TRUE(w.navigation.Mesh().Empty());
}

} // namespace

namespace {

TEST(NavigationSystem, SourcesJoinIntoOneMeshAndAgentsFindTheirPlaceWhenItChanges) {
    NavTesting::NavTestWorld w;
    const auto source = [&](const char* name, Kiln::WalkableTriangles triangles,
                            Vec3 at) -> Kiln::NavMeshSource& {
        Kiln::SceneObject& object = w.world.CreateObject(name);
        object.SetActive(false);
        object.Transform().SetPosition(at);
        auto& s = object.AddComponent<Kiln::NavMeshSource>();
        s.navMesh = std::make_shared<Kiln::WalkableTriangles>(std::move(triangles));
        object.SetActive(true);
        return s;
    };
    source("West", NavTesting::Floor(4, 4, 1), {0, 0, 0});
    Kiln::SceneObject& walker = w.world.CreateObject("Walker");
    walker.Transform().SetPosition({12, 0, 2});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    Kiln::LogCapture log;
    w.Step();
    EXPECT_FALSE(agent.IsOnNavMesh()); // 8 units from the west floor

    Kiln::NavMeshSource& east = source("East", NavTesting::Floor(4, 4, 1), {10, 0, 0}); // in its own space
    EXPECT_EQ(w.navigation.Mesh().TriangleCount(), 64);
    w.Step();
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.Transform().Position(), Vec3(12, 0, 2));

    // A bad source is named, and the mesh stays as it was.
    Kiln::WalkableTriangles flat = NavTesting::Floor(1, 1, 1);
    flat.vertices[2].y = std::numeric_limits<float>::quiet_NaN();
    source("Broken", flat, {0, 0, 0});
    EXPECT_TRUE(log.Contains("navigation source \"Broken\": vertex 2 is not finite", Kiln::LogLevel::Error));
    EXPECT_EQ(w.navigation.Mesh().TriangleCount(), 64);

    east.Object().SetActive(false);
    EXPECT_EQ(w.navigation.Mesh().TriangleCount(), 32);
    w.Step();
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(agent.Transform().Position(), Vec3(12, 0, 2)); // stays put
}

} // namespace
