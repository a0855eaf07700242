/*
 * Ties a collider to the rest of the physics: finds the body it belongs to, keeps its last world
 * box, and joins or leaves the world's physics system when enabled or disabled. With no system in
 * the world both hooks do nothing; a system made later takes in the active colliders itself.
 */
#include "physics/Collider.hpp"

#include "physics/PhysicsSystem.hpp"
#include "physics/Rigidbody.hpp"

#include <glm/glm.hpp>

namespace Kiln {

Rigidbody* Collider::AttachedRigidbody() const {
    const ComponentType& bodyType = TypeOf<Rigidbody>();
    for (const SceneObject* object = &Object(); object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            // Types are compared by address, and this match is what makes the static_cast below
            // valid.
            if (&component->Type() == &bodyType && component->IsActiveAndEnabled()) {
                return static_cast<Rigidbody*>(component.get());
            }
        }
    }
    return nullptr;
}

Shape Collider::WorldBox(const Vec3& localCenter, const Vec3& localExtents) const {
    const Kiln::Transform& transform = Transform();
    const std::uint64_t stamp = transform.PlacementStamp();
    if (stamp != _boxStamp || localCenter != _boxCenter || localExtents != _boxExtents) {
        // A negative size would give a box with its minimum above its maximum, hence the abs.
        const Kiln::Bounds world =
            Kiln::Bounds{localCenter, glm::abs(localExtents)}.Transformed(transform.LocalToWorld());
        _box = Shape::Box(world.center, world.extents);
        _boxStamp = stamp;
        _boxCenter = localCenter;
        _boxExtents = localExtents;
    }
    return _box;
}

void Collider::OnEnable() {
    if (PhysicsSystem* physics = World().System<PhysicsSystem>()) {
        physics->AddCollider(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsSystem* physics = World().System<PhysicsSystem>()) {
        physics->RemoveCollider(*this);
    }
}

} // namespace Kiln
