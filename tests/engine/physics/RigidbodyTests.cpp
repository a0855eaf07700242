/*
 * Checks how a rigid body turns velocity, gravity, forces, drag and its freeze flags into motion.
 * The bodies have no colliders, so no contact disturbs the numbers. A typical test sets up a body,
 * runs a number of steps and compares with a value worked out from the step of 1/50 second; many
 * run 50 steps, so that the distance moved equals the velocity.
 */
#include "PhysicsTestWorld.hpp"

#include "core/Space.hpp"

#include <cmath>

namespace PhysicsTest {
namespace {

class Bodies : public PhysicsWorld {
protected:
    // Adds no collider, so two bodies dropped at the same place do not affect each other.
    Kiln::Rigidbody& Drop(const Vec3& position) {
        SceneObject& object = world.CreateObject("body");
        object.Transform().SetPosition(position);
        return object.AddComponent<Kiln::Rigidbody>();
    }
};

TEST_F(Bodies, GravityChangesTheVelocityFirstAndThenMovesTheBody) {
    Kiln::Rigidbody& body = Drop({0, 10, 0});
    Step();
    const float dt = 1.0f / 50.0f;
    EXPECT_FLOAT_EQ(body.Velocity().y, -9.81f * dt);
    // The move already uses the new velocity: 9.81 / 2500 = 0.0039 in the first step. Moving
    // before the velocity changes would leave the body at 10.
    EXPECT_FLOAT_EQ(body.Transform().Position().y, 10 - 9.81f * dt * dt);
    Step(49);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-4f);
    // Step n falls n * g * dt^2, so 50 steps add up to 1275 * 9.81 / 2500 = 5.003. The continuous
    // formula g * t^2 / 2 would give 4.905, well outside the tolerance.
    EXPECT_NEAR(body.Transform().Position().y, 10 - 9.81f * dt * dt * (50 * 51 / 2), 1e-3f);
}

TEST_F(Bodies, WithoutGravityABodyKeepsItsVelocity) {
    Kiln::Rigidbody& body = Drop({0, 0, 0});
    body.useGravity = false;
    body.SetVelocity({1, 2, 3});
    Step(50);
    EXPECT_EQ(body.Velocity(), Vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(body.Transform().Position() - Vec3(1, 2, 3)), 0, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyIsNotMovedByGravityVelocityOrForces) {
    Kiln::Rigidbody& body = Drop({0, 5, 0});
    body.isKinematic = true;
    body.SetVelocity({1, 0, 0});
    body.SetAngularVelocity({0, 90, 0});
    // The force, the impulse and the explosion are dropped while the body is kinematic; only the
    // velocity that was set directly survives.
    body.AddForce({100, 0, 0});
    body.AddImpulse({100, 0, 0});
    body.AddExplosionForce(10, {0, 4, 0}, 0, 0);
    Step(20);
    EXPECT_EQ(body.Transform().Position(), Vec3(0, 5, 0));
    EXPECT_EQ(body.Transform().Rotation(), Kiln::QuatIdentity);
    EXPECT_EQ(body.Velocity(), Vec3(1, 0, 0)) << "kept, to apply once the body is dynamic again";

    body.isKinematic = false;
    // With gravity off, the next step shows only the kept velocity of 1 and anything left over
    // from the force.
    body.useGravity = false;
    Step();
    EXPECT_FLOAT_EQ(body.Transform().Position().x, 1.0f / 50.0f)
        << "the forces given while kinematic are gone";
}

struct FreezeCase {
    const char* name;
    // Pointer to the freeze flag under test, so one test body serves all six flags.
    bool Kiln::Rigidbody::*flag;
    Vec3 movedMask;  // which position axes still move
    Vec3 turnedMask; // which angular velocity axes remain
};

class FrozenAxes : public Bodies, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FrozenAxes, AFrozenAxisNeitherMovesNorTurns) {
    const FreezeCase& c = GetParam();
    Kiln::Rigidbody& body = Drop({0, 0, 0});
    body.*(c.flag) = true;
    body.SetVelocity({1, 1, 1});
    body.SetAngularVelocity({10, 10, 10});
    // Any angular drag would shrink the angular velocity and break the exact comparison below.
    body.angularDrag = 0;
    body.useGravity = false;
    Step(50);
    // One second at velocity 1 moves each free axis by 1, so the expected position is the mask
    // itself.
    EXPECT_NEAR(glm::length(body.Transform().Position() - c.movedMask), 0, 1e-4f);
    // Freezing also clears the velocity along the frozen axis; it is not just left out of the
    // move.
    EXPECT_EQ(body.Velocity(), c.movedMask);
    EXPECT_EQ(body.AngularVelocity(), c.turnedMask * 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrozenAxes,
    ::testing::Values(FreezeCase{"positionX", &Kiln::Rigidbody::freezePositionX, {0, 1, 1}, {1, 1, 1}},
                      FreezeCase{"positionY", &Kiln::Rigidbody::freezePositionY, {1, 0, 1}, {1, 1, 1}},
                      FreezeCase{"positionZ", &Kiln::Rigidbody::freezePositionZ, {1, 1, 0}, {1, 1, 1}},
                      FreezeCase{"rotationX", &Kiln::Rigidbody::freezeRotationX, {1, 1, 1}, {0, 1, 1}},
                      FreezeCase{"rotationY", &Kiln::Rigidbody::freezeRotationY, {1, 1, 1}, {1, 0, 1}},
                      FreezeCase{"rotationZ", &Kiln::Rigidbody::freezeRotationZ, {1, 1, 1}, {1, 1, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Bodies, GravityDoesNotPullAlongAFrozenAxis) {
    Kiln::Rigidbody& body = Drop({0, 3, 0});
    body.freezePositionY = true;
    Step(10);
    EXPECT_EQ(body.Transform().Position(), Vec3(0, 3, 0));
    // Exactly zero: gravity must not build up unseen in the velocity, or the body would shoot off
    // once the axis is freed.
    EXPECT_EQ(body.Velocity(), Kiln::VecZero);
}

TEST_F(Bodies, AngularVelocityTurnsInDegreesPerSecondAboutWorldAxes) {
    Kiln::Rigidbody& body = Drop({0, 0, 0});
    body.useGravity = false;
    body.angularDrag = 0;
    body.SetAngularVelocity({0, 90, 0});
    Step(50);
    // 90 degrees per second for one second is a quarter turn. Comparing the angle between
    // rotations avoids trouble with q and -q, which are the same rotation.
    EXPECT_NEAR(Kiln::Space::AngleBetween(body.Transform().Rotation(), Kiln::Space::FromEuler({0, 90, 0})), 0,
                0.01f);
}

TEST_F(Bodies, ForcesAreDividedByTheMassAndDragSlowsTheBody) {
    Kiln::Rigidbody& pushed = Drop({0, 0, 0});
    pushed.useGravity = false;
    pushed.mass = 2;
    pushed.AddForce({10, 0, 0});
    pushed.AddImpulse({0, 0, 4});
    // 4 / 2 = 2, read before any step has run.
    EXPECT_EQ(pushed.Velocity(), Vec3(0, 0, 2)) << "an impulse acts at once";
    Step();
    // A force waits for the step and acts over its length: 10 / 2 / 50 = 0.1.
    EXPECT_FLOAT_EQ(pushed.Velocity().x, 10.0f / 2 / 50);
    Step();
    EXPECT_FLOAT_EQ(pushed.Velocity().x, 10.0f / 2 / 50) << "a force acts over one step only";

    Kiln::Rigidbody& dragged = Drop({0, 0, 0});
    dragged.useGravity = false;
    dragged.drag = 1;
    dragged.SetVelocity({10, 0, 0});
    Step();
    // Drag divides by 1 + drag * dt, here 10 / 1.02 = 9.804. Unlike multiplying by 1 - drag * dt,
    // this cannot reverse the velocity when the drag is large.
    EXPECT_FLOAT_EQ(dragged.Velocity().x, 10.0f / (1 + 1.0f / 50));
}

// A plain division by the mass would give infinity here and spoil the position as well, so the
// body has to use some small positive mass instead.
TEST_F(Bodies, AMassOfZeroGivesLargeButFiniteChanges) {
    Kiln::Rigidbody& body = Drop({0, 0, 0});
    body.mass = 0;
    body.AddImpulse({1, 0, 0});
    body.AddForce({1, 0, 0});
    Step();
    EXPECT_TRUE(std::isfinite(body.Velocity().x));
    EXPECT_TRUE(std::isfinite(body.Transform().Position().x));
    EXPECT_GT(body.Velocity().x, 1000.0f);
}

} // namespace
} // namespace PhysicsTest
