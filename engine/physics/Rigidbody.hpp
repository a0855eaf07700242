// A body that the physics step moves. A dynamic body falls under gravity (when useGravity is set),
// moves with its velocity, turns with its angular velocity and is pushed out of static colliders. A
// kinematic body is left where it is: the step moves it not at all, and forces, impulses and explosions
// do not act on it; it is moved by setting its transform, and it still counts as a body for triggers.
//
// Velocities are in world units per second, angular velocity in degrees per second about world axes.
// Frozen axes are world axes: the velocity along a frozen position axis and the angular velocity about a
// frozen rotation axis are kept at zero, and static push-out does not move the body along them.
#pragma once

#include "scene/World.hpp"

namespace Kiln {

class Rigidbody final : public Component {
public:
    float mass = 1; // forces and impulses are divided by it (at least MinMass); explosions ignore it
    float drag = 0; // loss of linear velocity per second: v /= 1 + drag * dt at every step
    float angularDrag = 0.05f; // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    static constexpr float MinMass = 1e-4f;

    static auto Fields() {
        using R = Rigidbody;
        return FieldList(
            Field("mass", &R::mass), Field("drag", &R::drag), Field("angularDrag", &R::angularDrag),
            Field("useGravity", &R::useGravity), Field("isKinematic", &R::isKinematic),
            Field("freezePositionX", &R::freezePositionX), Field("freezePositionY", &R::freezePositionY),
            Field("freezePositionZ", &R::freezePositionZ), Field("freezeRotationX", &R::freezeRotationX),
            Field("freezeRotationY", &R::freezeRotationY), Field("freezeRotationZ", &R::freezeRotationZ));
    }

    const Vec3& Velocity() const { return _velocity; }
    void SetVelocity(const Vec3& velocity) { _velocity = velocity; }
    const Vec3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vec3& degreesPerSecond) { _angularVelocity = degreesPerSecond; }

    // 0 on the frozen axes and 1 on the free ones, to multiply a motion with.
    Vec3 PositionMask() const { return Mask(freezePositionX, freezePositionY, freezePositionZ); }
    Vec3 RotationMask() const { return Mask(freezeRotationX, freezeRotationY, freezeRotationZ); }

    // A force that acts over the next physics step: velocity += force / mass * dt.
    void AddForce(const Vec3& force);
    // An immediate change of velocity by impulse / mass.
    void AddImpulse(const Vec3& impulse);
    // An immediate change of velocity that ignores the mass: velocity += direction * power * falloff.
    //   falloff: 1 at the centre, falling linearly to 0 at `radius` (and 0 beyond it), measured from the
    //            body's world position to `centre`; a radius of 0 or less gives 1 at any distance.
    //   direction: away from the apparent centre, which lies `upwardsModifier` units below `centre`,
    //            so that pieces are lifted; straight up when the body sits on the apparent centre.
    void AddExplosionForce(float power, const Vec3& centre, float radius, float upwardsModifier = 0);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    static Vec3 Mask(bool x, bool y, bool z) { return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f}; }
    void Integrate(float dt, const Vec3& gravity);
    float InverseMass() const;

    Vec3 _velocity{0, 0, 0};
    Vec3 _angularVelocity{0, 0, 0};
    Vec3 _force{0, 0, 0};  // gathered until the next step
    int _systemIndex = -1; // place in the physics system's list while taking part
};

} // namespace Kiln
