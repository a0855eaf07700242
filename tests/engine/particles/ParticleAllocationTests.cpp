#include "ParticleTestWorld.hpp"

#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ParticleAllocation, SteadyFramesAllocateNothing) {
    // A looping system with rate and bursts, dying particles that set off a sub-system, colour over
    // lifetime, a stop and replay with its notice, and a live-particle query every frame.
    KilnTests::ParticleTestWorld w;
    Kiln::SceneObject& object = w.world.CreateObject("fountain");
    auto& system = w.AddSystem(object);
    auto& recorder = object.AddComponent<KilnTests::StopRecorder>();
    auto& sub = w.AddSystem("drops");
    system.maxParticles = 200;
    sub.maxParticles = 300;
    system.simulationSpace = Kiln::ParticleSystem::SimulationSpace::World;
    system.emission.rateOverTime = 120;
    system.emission.bursts = {{0.0f, 20}};
    system.duration = 1;
    system.startLifetime = 0.5f;
    system.startSpeed = 3;
    system.shape.kind = Kiln::ParticleShape::Kind::Cone;
    system.gravityModifier = 1;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color.SetKeys({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1, 0}, {0, 1}});
    system.subEmitters = {{Kiln::Ref<Kiln::ParticleSystem>(&sub), Kiln::SubEmitter::Trigger::Death, 1}};
    sub.startLifetime = 0.3f;
    recorder.times.reserve(16);
    system.Play();
    w.Frames(10, 1.0f / 60);

    std::array<Kiln::Particle, 1> buffer{};
    KilnTests::AllocationCounter allocations;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame % 150 == 0) {
            system.Stop();
        } else if (frame % 150 == 100) {
            system.Play();
        }
        w.Frame(1.0f / 60);
        (void)system.GetParticles(buffer.data(), 1);
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_GT(sub.ParticleCount() + system.ParticleCount(), 0);
    EXPECT_EQ(recorder.times.size(), 4u); // every stop ran out before the next play
}

} // namespace
