// A running engine for the movement controllers, the spawner and the pickup source (seed 17, no
// gravity): physics steps, then the navigation agents, then the per-frame updates, as in every engine
// frame. Floor() gives it a walkable floor.
#pragma once

#include "navigation/NavMeshSource.hpp"
#include "support/EngineTestWorld.hpp"

#include <memory>

namespace NavigationTesting {

struct NavigationTestWorld : TestSupport::EngineTestWorld {
    NavigationTestWorld() : EngineTestWorld(17) { physics.gravity = Kiln::VecZero; }

    // A level floor over x in [x0, x1] and z in [z0, z1] at height y, as one navigation source.
    void Floor(float x0, float x1, float z0, float z1, float y = 0) {
        auto triangles = std::make_shared<Kiln::WalkableTriangles>();
        triangles->vertices = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
        triangles->indices = {0, 2, 1, 0, 3, 2};
        triangles->areas = {0, 0};
        Kiln::SceneObject& floor = world.CreateObject("Floor");
        floor.SetActive(false);
        floor.AddComponent<Kiln::NavMeshSource>().navMesh = triangles;
        floor.SetActive(true);
    }

    void Pointer(Kiln::InputEventKind kind, Kiln::Vec2 at) { input.Queue({kind, 0, at}); }
    void Touch(Kiln::InputEventKind kind, Kiln::Vec2 at, int finger = 0) { input.Queue({kind, finger, at}); }
};

} // namespace NavigationTesting
