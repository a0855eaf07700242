/*
 * Collects what acts on a body and turns it into motion. Forces wait in _force until Integrate
 * uses them up, while impulses and explosions change the velocity at once. PhysicsSystem calls
 * Integrate on the bodies that OnEnable and OnDisable add to and remove from its list.
 */
#include "physics/Rigidbody.hpp"

#include "core/Space.hpp"
#include "physics/PhysicsSystem.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace Kiln {

float Rigidbody::InverseMass() const {
    // The floor avoids division by zero: a mass of 0 gives about 10000.
    return 1.0f / std::max(mass, MinMass);
}

void Rigidbody::AddForce(const Vec3& force) {
    if (!isKinematic) {
        _force += force;
    }
}

void Rigidbody::AddImpulse(const Vec3& impulse) {
    if (!isKinematic) {
        _velocity += impulse * InverseMass();
    }
}

void Rigidbody::AddExplosionForce(float power, const Vec3& centre, float radius, float upwardsModifier) {
    if (isKinematic) {
        return;
    }
    const Vec3 position = Transform().Position();
    float falloff = 1;
    if (radius > 0) {
        const float distance = glm::length(position - centre);
        if (distance >= radius) {
            return;
        }
        // At distance 4 with radius 10 this is 0.6.
        falloff = 1 - distance / radius;
    }
    const Vec3 away = position - (centre - VecUp * upwardsModifier);
    const float length = glm::length(away);
    const Vec3 direction = length > 1e-6f ? away / length : VecUp;
    _velocity += direction * (power * falloff);
}

void Rigidbody::Integrate(float dt, const Vec3& gravity) {
    if (isKinematic) {
        // Drops forces gathered before the body became kinematic, so they do not act when it turns
        // dynamic again.
        _force = VecZero;
        return;
    }
    if (useGravity) {
        _velocity += gravity * dt;
    }
    _velocity += _force * (InverseMass() * dt);
    _force = VecZero;
    // Dividing cannot reverse the velocity, however large drag * dt is: drag 1 and dt 0.02 divide
    // by 1.02.
    _velocity *= PositionMask() / (1 + std::max(drag, 0.0f) * dt);
    _angularVelocity *= RotationMask() / (1 + std::max(angularDrag, 0.0f) * dt);

    Kiln::Transform& transform = Transform();
    // Uses the velocity just updated, which makes the integration semi-implicit.
    transform.SetPosition(transform.Position() + _velocity * dt);
    const float turn = glm::length(_angularVelocity) * dt;
    // Without a turn the angular velocity gives no axis. Normalizing keeps rounding errors from
    // building up in the rotation.
    if (turn > 0) {
        transform.SetRotation(
            glm::normalize(Space::AngleAxis(turn, _angularVelocity) * transform.Rotation()));
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* physics = World().System<PhysicsSystem>()) {
        physics->AddBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (PhysicsSystem* physics = World().System<PhysicsSystem>()) {
        physics->RemoveBody(*this);
    }
}

} // namespace Kiln
