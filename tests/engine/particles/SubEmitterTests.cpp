#include "ParticleTestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::Particle;
using Kiln::ParticleSystem;
using Kiln::SubEmitter;
using Kiln::Vec3;

// A parent system at (0, 0, 5) whose particles drift forward at 4 units/s for 0.5 s, and a sub-system
// on a child object at a local offset, simulating in the world, that makes two still particles each time.
class SubEmitterTest : public ::testing::Test, protected KilnTests::ParticleTestWorld {
protected:
    SubEmitterTest() {
        parentObject.Transform().SetPosition({0, 0, 5});
        childObject.Transform().SetLocalPosition({3, 0, 0});
        parent.shape.kind = Kiln::ParticleShape::Kind::Cone;
        parent.shape.angle = 0;
        parent.startSpeed = 4;
        parent.startLifetime = 0.5f;
        child.simulationSpace = ParticleSystem::SimulationSpace::World;
        child.startLifetime = 10;
    }

    void Use(SubEmitter::Trigger trigger) {
        parent.subEmitters = {{Kiln::Ref<ParticleSystem>(&child), trigger, 2}};
    }

    Kiln::SceneObject& parentObject = world.CreateObject("splash");
    Kiln::SceneObject& childObject = world.CreateObject("drops", &parentObject.Transform());
    ParticleSystem& parent = AddSystem(parentObject);
    ParticleSystem& child = AddSystem(childObject);
};

TEST_F(SubEmitterTest, DeathSetsOffTheSubSystemWhereTheParticleDied) {
    Use(SubEmitter::Trigger::Death);
    parent.Emit(1);
    EXPECT_EQ(child.ParticleCount(), 0); // not at birth
    Frame(0.25f);                        // moved 1 unit forward
    EXPECT_EQ(child.ParticleCount(), 0);
    Frame(0.25f); // dies where it stands
    EXPECT_EQ(parent.ParticleCount(), 0);
    ASSERT_EQ(child.ParticleCount(), 2);
    // Died at world (0, 0, 6); the child sits at world (3, 0, 5), so in its local space (-3, 0, 1).
    for (const Particle& p : child.SimulatedParticles()) {
        EXPECT_FLOAT_EQ(p.position.x, 0.0f);
        EXPECT_FLOAT_EQ(p.position.z, 6.0f);
    }
    Particle local;
    ASSERT_EQ(child.GetParticles(&local, 1), 1);
    EXPECT_FLOAT_EQ(local.position.x, -3.0f);
    EXPECT_FLOAT_EQ(local.position.z, 1.0f);
    EXPECT_FALSE(child.IsPlaying()); // made by its parent, not playing
}

TEST_F(SubEmitterTest, BirthSetsOffTheSubSystemForEveryParticleBorn) {
    Use(SubEmitter::Trigger::Birth);
    parent.emission.bursts = {{0.0f, 3}};
    parent.Play();
    Frame(0.25f);
    EXPECT_EQ(child.ParticleCount(), 6);
    Frames(4, 0.25f); // the parent's particles die: births only
    EXPECT_EQ(child.ParticleCount(), 6);
}

TEST_F(SubEmitterTest, ASubSystemThatIsGoneOrSwitchedOffMakesNothing) {
    Use(SubEmitter::Trigger::Birth);
    child.SetEnabled(false);
    parent.Emit(1);
    EXPECT_EQ(child.ParticleCount(), 0);
    child.SetEnabled(true);
    world.Destroy(childObject);
    world.FlushDestroyed();
    parent.Emit(1); // the reference reads as none
    EXPECT_EQ(parent.ParticleCount(), 2);
}

TEST_F(SubEmitterTest, ASystemNeverSetsItselfOffThroughAChain) {
    // parent -> child at birth, child -> parent and child -> child at birth: each emission ends at once.
    Use(SubEmitter::Trigger::Birth);
    child.subEmitters = {{Kiln::Ref<ParticleSystem>(&parent), SubEmitter::Trigger::Birth, 5},
                         {Kiln::Ref<ParticleSystem>(&child), SubEmitter::Trigger::Birth, 5}};
    parent.Emit(1);
    EXPECT_EQ(parent.ParticleCount(), 1);
    EXPECT_EQ(child.ParticleCount(), 2);
    child.Emit(1); // the parent is free and answers with 5, whose births cannot reach the busy child
    EXPECT_EQ(child.ParticleCount(), 2 + 1);
    EXPECT_EQ(parent.ParticleCount(), 1 + 5);
}

} // namespace
