// Test helper: a seeded world stepped in frames of a chosen length, and a particle system that does
// nothing by chance unless a test asks for it (no steady rate, no play on awake, a point source).
#pragma once

#include "particles/ParticleStopListener.hpp"
#include "particles/ParticleSystem.hpp"

#include <vector>

namespace KilnTests {

struct ParticleTestWorld {
    Kiln::World world{7};

    void Frame(float deltaTime) {
        world.Time().deltaTime = deltaTime;
        world.RunFirstFrameSteps();
        world.RunFrame();
        world.Time().time += deltaTime;
        ++world.Time().frame;
    }
    void Frames(int count, float deltaTime) {
        for (int i = 0; i < count; ++i) {
            Frame(deltaTime);
        }
    }

    Kiln::ParticleSystem& AddSystem(Kiln::SceneObject& object) {
        auto& system = object.AddComponent<Kiln::ParticleSystem>();
        system.playOnAwake = false;
        system.emission.rateOverTime = 0;
        system.shape.kind = Kiln::ParticleShape::Kind::Sphere;
        system.shape.radius = 0;
        system.startSpeed = 0;
        return system;
    }
    Kiln::ParticleSystem& AddSystem(const char* name) { return AddSystem(world.CreateObject(name)); }
};

// Records each stop notice it hears, with the world time it came at.
struct StopRecorder : Kiln::Component, Kiln::ParticleStopListener {
    std::vector<double> times;
    void OnParticleSystemStopped(Kiln::ParticleSystem& system) override {
        times.push_back(system.World().Time().time);
    }
};

} // namespace KilnTests
