/*
 * Checks the velocity that an explosion gives to a rigid body. The parameterized suite reads the
 * velocity straight after the call, with no physics step between, so it sees the explosion alone.
 * A last test then runs one step to show that the new velocity combines with gravity and moves the
 * object.
 */
#include "PhysicsTestWorld.hpp"

#include <cmath>

namespace PhysicsTest {
namespace {

struct ExplosionCase {
    const char* name;
    Vec3 body;
    // Does not enter the result: massIsIgnored has mass 10 and expects the same 2.5 as the
    // matching case with mass 1.
    float mass;
    float power;
    Vec3 centre;
    // Zero switches the falloff off, so a piece 100 away still gets the full power.
    float radius;
    // Shifts only the direction. In falloffFromTheTrueCentre the piece is 1 from the true centre
    // and 3 from the lowered one; the expected 4 * (1 - 1 / 4) = 3 uses the true distance.
    float upwardsModifier;
    Vec3 velocity; // expected change of velocity
};

const float Diagonal = std::sqrt(0.5f);

// PhysicsWorld already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Explosion : public PhysicsWorld, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosion, ChangesTheVelocityByPowerTimesFalloffAwayFromTheLoweredCentre) {
    const ExplosionCase& c = GetParam();
    SceneObject& piece = world.CreateObject("piece");
    piece.Transform().SetPosition(c.body);
    auto& body = piece.AddComponent<Kiln::Rigidbody>();
    body.mass = c.mass;
    // A starting velocity shows that the explosion adds to what is there; one that overwrote it
    // would fail on the z axis.
    body.SetVelocity({0, 0, 1});
    body.AddExplosionForce(c.power, c.centre, c.radius, c.upwardsModifier);
    const Vec3 change = body.Velocity() - Vec3(0, 0, 1);
    EXPECT_NEAR(change.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(change.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(change.z, c.velocity.z, 1e-4f);
}

// A piece at distance d from the centre gets power * (1 - d / radius); the direction is from the centre
// lowered by the upward modifier to the piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, Explosion,
    ::testing::Values(
        ExplosionCase{"fullPowerAtTheCentreGoesUp", {0, 0, 0}, 1, 5, {0, 0, 0}, 2.5f, 0, {0, 5, 0}},
        ExplosionCase{"liftedAtTheCentre", {0, 0, 0}, 1, 5, {0, 0, 0}, 2.5f, 1, {0, 5, 0}},
        ExplosionCase{"halfPowerAtHalfTheRadius", {1, 0, 0}, 1, 5, {0, 0, 0}, 2, 0, {2.5f, 0, 0}},
        ExplosionCase{"aQuarterAtThreeQuarters", {0, 0, -1.5f}, 1, 8, {0, 0, 0}, 2, 0, {0, 0, -2}},
        ExplosionCase{"nothingAtTheRadius", {2, 0, 0}, 1, 5, {0, 0, 0}, 2, 0, {0, 0, 0}},
        ExplosionCase{"nothingBeyondTheRadius", {0, 3, 0}, 1, 5, {0, 0, 0}, 2, 1, {0, 0, 0}},
        ExplosionCase{"radiusZeroIsFullPowerFarAway", {100, 0, 0}, 1, 5, {0, 0, 0}, 0, 0, {5, 0, 0}},
        ExplosionCase{"modifierLowersTheCentre",
                      {1, 0, 0},
                      1,
                      5,
                      {0, 0, 0},
                      2,
                      1,
                      {2.5f * Diagonal, 2.5f * Diagonal, 0}},
        ExplosionCase{
            "modifierWithRadiusZero", {0, 0, 2}, 1, 5, {0, 0, 0}, 0, 2, {0, 5 * Diagonal, 5 * Diagonal}},
        ExplosionCase{"falloffFromTheTrueCentre", {0, 3, 0}, 1, 4, {0, 2, 0}, 4, 2, {0, 3, 0}},
        ExplosionCase{"massIsIgnored", {1, 0, 0}, 10, 5, {0, 0, 0}, 2, 0, {2.5f, 0, 0}},
        // A destructive object's Explode(5): radius 2.5 and modifier 1, a piece 0.5 to the side.
        ExplosionCase{"explodeFive",
                      {0.5f, 0, 0},
                      1,
                      5,
                      {0, 0, 0},
                      2.5f,
                      1,
                      {4 * 0.5f / std::sqrt(1.25f), 4 / std::sqrt(1.25f), 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// Radius 0 gives the full 10, and the centre lowered by 1 sends it straight up. The step takes off
// 9.81 / 50 = 0.196 and then moves the piece by about 9.804 / 50 = 0.196, above the 0.15 asked
// for.
TEST_F(PhysicsWorld, AnExplodedPieceFliesOnUnderGravity) {
    SceneObject& piece = world.CreateObject("piece");
    auto& body = piece.AddComponent<Kiln::Rigidbody>();
    body.AddExplosionForce(10, {0, 0, 0}, 0, 1);
    Step();
    EXPECT_NEAR(body.Velocity().y, 10 - 9.81f / 50, 1e-4f);
    EXPECT_GT(piece.Transform().Position().y, 0.15f);
}

} // namespace
} // namespace PhysicsTest
