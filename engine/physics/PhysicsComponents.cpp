/*
 * Adds the rigid body and the four concrete collider types to the caller's registry; the abstract
 * Collider base is not among them.
 */
#include "physics/PhysicsComponents.hpp"

#include "physics/BoxCollider.hpp"
#include "physics/CapsuleCollider.hpp"
#include "physics/MeshCollider.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"

namespace Kiln {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
}

} // namespace Kiln
