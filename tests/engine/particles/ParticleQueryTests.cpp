#include "ParticleTestWorld.hpp"

#include <glm/gtc/constants.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Kiln::Particle;
using Kiln::ParticleSystem;
using Kiln::Vec3;

void ExpectVec(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// One particle shot along the system's forward axis at 2 units/s, read back after 0.5 s, for a system
// placed at (10, 0, 0) and turned a quarter to the right, that is then moved and turned again.
class ParticleQueryTest : public ::testing::TestWithParam<ParticleSystem::SimulationSpace>,
                          protected KilnTests::ParticleTestWorld {
protected:
    ParticleQueryTest() {
        object.Transform().SetPosition({10, 0, 0});
        object.Transform().SetEulerAngles({0, 90, 0});
        system.simulationSpace = GetParam();
        system.shape.kind = Kiln::ParticleShape::Kind::Cone;
        system.shape.radius = 0;
        system.shape.angle = 0;
        system.startSpeed = 2;
        system.startLifetime = 10;
        system.emission.bursts = {{0.0f, 1}};
        system.Play();
        Frame(0.25f); // born at the origin of the system
        Frames(2, 0.25f);
    }

    Kiln::SceneObject& object = world.CreateObject("system");
    ParticleSystem& system = AddSystem(object);
};

TEST_P(ParticleQueryTest, PositionsAndVelocitiesComeInTheSystemsLocalSpace) {
    Particle particle;
    ASSERT_EQ(system.GetParticles(&particle, 1), 1);
    ExpectVec(particle.position, {0, 0, 1}, "one unit along local forward");
    ExpectVec(particle.velocity, {0, 0, 2}, "local velocity");
    // The same particle in the world: along world +X from (10, 0, 0).
    ExpectVec(object.Transform().TransformPoint(particle.position), {11, 0, 0}, "world place");
}

TEST_P(ParticleQueryTest, MovingTheSystemCarriesOnlyLocallySimulatedParticles) {
    object.Transform().SetPosition({0, 5, 0});
    object.Transform().SetEulerAngles({0, 0, 0});
    Particle particle;
    ASSERT_EQ(system.GetParticles(&particle, 1), 1);
    if (GetParam() == ParticleSystem::SimulationSpace::Local) {
        ExpectVec(particle.position, {0, 0, 1}, "moves with the system");
        ExpectVec(particle.velocity, {0, 0, 2}, "turns with the system");
    } else {
        // Stayed at world (11, 0, 0), going +X: seen from the system at (0, 5, 0), unturned.
        ExpectVec(particle.position, {11, -5, 0}, "left behind in the world");
        ExpectVec(particle.velocity, {2, 0, 0}, "still going world +X");
    }
}

INSTANTIATE_TEST_SUITE_P(BothSpaces, ParticleQueryTest,
                         ::testing::Values(ParticleSystem::SimulationSpace::Local,
                                           ParticleSystem::SimulationSpace::World),
                         [](const auto& param) {
                             return param.param == ParticleSystem::SimulationSpace::Local ? "Local" : "World";
                         });

class ParticleBufferTest : public ::testing::Test, protected KilnTests::ParticleTestWorld {
protected:
    ParticleSystem& system = AddSystem("system");
};

TEST_F(ParticleBufferTest, ABufferTakesTheOldestParticlesThatFitAndIsLeftAloneWhenNoneLive) {
    system.startLifetime = 1;
    system.Play();
    system.Emit(1);
    Frame(0.25f);
    system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 4);

    std::array<Particle, 2> two{};
    ASSERT_EQ(system.GetParticles(two.data(), 2), 2);
    EXPECT_FLOAT_EQ(two[0].remainingLifetime, 0.75f); // the oldest first
    EXPECT_FLOAT_EQ(two[1].remainingLifetime, 1.0f);

    std::array<Particle, 8> many{};
    EXPECT_EQ(system.GetParticles(many.data(), 8), 4);
    EXPECT_EQ(system.GetParticles(many.data(), 0), 0);
    EXPECT_EQ(system.GetParticles(nullptr, 8), 0);

    Frames(8, 0.25f);
    Particle kept;
    kept.position = {1, 2, 3};
    EXPECT_EQ(system.GetParticles(&kept, 1), 0);
    ExpectVec(kept.position, {1, 2, 3}, "untouched");
}

TEST_F(ParticleBufferTest, GravityPullsDownTheWorldsAxisInEitherSpace) {
    // A system turned upside down: in its local space the world's down is local up.
    system.Object().Transform().SetEulerAngles({0, 0, 180});
    system.gravityModifier = 1;
    system.startLifetime = 10;
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        system.Clear();
        system.simulationSpace = space;
        system.Emit(1);
        Frames(2, 0.5f); // the speed grows by 4.905 each frame, and the particle moves by it
        Particle particle;
        ASSERT_EQ(system.GetParticles(&particle, 1), 1);
        ExpectVec(particle.position, {0, 0.5f * 4.905f + 0.5f * 9.81f, 0}, "falls toward local +Y");
        ExpectVec(particle.velocity, {0, 9.81f, 0}, "speed");
    }
}

TEST_F(ParticleBufferTest, ColourOverLifetimeTintsTheStartColourByAge) {
    system.startColor = {1, 0.5f, 1, 1};
    system.startLifetime = 1;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color.SetKeys({{{1, 1, 1, 1}, 0.0f}, {{0, 1, 0, 1}, 1.0f}}, {{1, 0}, {0, 1}});
    system.Play();
    system.Emit(1);
    Particle particle;
    ASSERT_EQ(system.GetParticles(&particle, 1), 1);
    EXPECT_FLOAT_EQ(particle.color.r, 1.0f); // at birth
    EXPECT_FLOAT_EQ(particle.color.a, 1.0f);
    Frame(0.25f);
    ASSERT_EQ(system.GetParticles(&particle, 1), 1);
    EXPECT_FLOAT_EQ(particle.color.r, 0.75f);
    EXPECT_FLOAT_EQ(particle.color.g, 0.5f);
    EXPECT_FLOAT_EQ(particle.color.b, 0.75f);
    EXPECT_FLOAT_EQ(particle.color.a, 0.75f);
    EXPECT_EQ(particle.startColor, system.startColor);
}

TEST_F(ParticleBufferTest, ShapeDrawsFollowTheDocumentedOrder) {
    // Replays the draws with a second Random of the same seed: the cone draws an angle around the axis,
    // then a distance; the sphere one point inside the unit ball.
    system.startSpeed = 1;
    system.shape = {Kiln::ParticleShape::Kind::Cone, 2.0f, 30.0f};
    system.Emit(1);
    system.shape = {Kiln::ParticleShape::Kind::Sphere, 3.0f, 0.0f};
    system.Emit(1);

    Kiln::Random replay(7);
    const float around = glm::radians(replay.Range(0.0f, 360.0f));
    const float out = std::sqrt(replay.Value());
    const Vec3 conePoint = Vec3{std::cos(around), std::sin(around), 0} * (out * 2.0f);
    const Vec3 spherePoint = replay.InsideUnitSphere() * 3.0f;

    std::array<Particle, 2> two{};
    ASSERT_EQ(system.GetParticles(two.data(), 2), 2);
    ExpectVec(two[0].position, conePoint, "cone");
    ExpectVec(two[1].position, spherePoint, "sphere");
    // A particle born at that fraction of the radius leans that fraction of the cone's angle.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(two[0].velocity, Kiln::VecForward))), 30.0f * out, 1e-2f);
}

} // namespace
