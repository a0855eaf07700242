// A tiny world for the movement controllers, the spawner and the pickup source: input, physics,
// navigation, timed calls and routines, stepped in the frame loop's order (physics steps, then the
// agents, then the per-frame updates). Floor() gives it a walkable floor.
#pragma once

#include "input/Input.hpp"
#include "navigation/NavMeshSource.hpp"
#include "navigation/NavigationSystem.hpp"
#include "physics/PhysicsSystem.hpp"
#include "scene/World.hpp"
#include "time/FixedStepper.hpp"
#include "time/Routines.hpp"
#include "time/TimedCalls.hpp"

#include <memory>

namespace NavigationTesting {

struct NavigationTestWorld {
    static constexpr float FrameTime = 1.0f / 60.0f;

    NavigationTestWorld() {
        world.SetSystem<Kiln::Input>(&input);
        physics.gravity = Kiln::VecZero;
    }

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

    void Step() {
        FrameTimeAdvance();
        input.BeginFrame();
        world.RunFirstFrameSteps();
        for (int i = stepper.Advance(FrameTime); i > 0; --i) {
            world.Time().inPhysicsStep = true;
            world.RunPhysicsStep();
            physics.Step(Kiln::FixedStepper::Step);
            world.Time().inPhysicsStep = false;
        }
        world.RunFirstFrameSteps();
        navigation.Update(FrameTime);
        world.RunFrame();
        calls.Update();
        routines.Update();
        world.RunAfterFrame();
        world.FlushDestroyed();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }

    void Pointer(Kiln::InputEventKind kind, Kiln::Vec2 at) { input.Queue({kind, 0, at}); }
    void Touch(Kiln::InputEventKind kind, Kiln::Vec2 at, int finger = 0) { input.Queue({kind, finger, at}); }

    Kiln::World world{17};
    Kiln::Input input;
    Kiln::PhysicsSystem physics{world};
    Kiln::NavigationSystem navigation{world};
    Kiln::TimedCalls calls{world};
    Kiln::Routines routines{world};
    Kiln::FixedStepper stepper;

private:
    void FrameTimeAdvance() {
        world.Time().deltaTime = FrameTime;
        world.Time().time += FrameTime;
        ++world.Time().frame;
    }
};

} // namespace NavigationTesting
