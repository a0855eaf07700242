/*
 * Breaks an object into separately thrown rigid bodies. Explode and ExplodeRandom both end in
 * ExplodeFromPosition, centred on the object's own position, which hands pieces to ShrinkAway when
 * they are to vanish. The destroy settings are read during the burst, and CopyFrom reaches only
 * renderers still in the hierarchy, so both must come before it.
 */
#include "Quillbeam/Gameplay/DestructiveObject.hpp"

#include "physics/Rigidbody.hpp"
#include "render/MeshRenderer.hpp"
#include "tween/TweenSystem.hpp"

#include <vector>

namespace Quillbeam::Gameplay {

void DestructiveObject::ExplodeFromPosition(const Kiln::Vec3& explosionPosition, float explosionPowerMin,
                                            float explosionPowerMax) {
    // Collected first: detaching changes the hierarchy being walked. The list's storage is kept for the
    // next burst on this thread, so that a burst allocates nothing.
    thread_local std::vector<Kiln::Rigidbody*> spare;
    std::vector<Kiln::Rigidbody*> bodies;
    bodies.swap(spare);
    // The list returns from an earlier burst still holding that burst's pointers.
    bodies.clear();
    Object().GetComponentsInChildren<Kiln::Rigidbody>(bodies, false);
    for (Kiln::Rigidbody* body : bodies) {
        Kiln::SceneObject& piece = body->Object();
        piece.Transform().SetParent(nullptr, true);
        // Must precede the force, because a kinematic body does not respond to forces.
        body->isKinematic = false;
        // One draw sets force, reach and lift together: power 10 gives radius 5 and lift 2.
        const float power = Random().Range(explosionPowerMin, explosionPowerMax);
        body->AddExplosionForce(power, explosionPosition, power * RadiusPerPower, power * UpwardsPerPower);
        if (_isDestroyable) {
            ShrinkAway(piece);
        }
    }
    bodies.swap(spare);
    // Comes last, once the pieces are no longer children that would go with the root.
    World().Destroy(Object());
}

void DestructiveObject::ShrinkAway(Kiln::SceneObject& piece) {
    // Only the reference is captured: small enough to be held without a heap allocation.
    Kiln::ObjectRef pieceRef = &piece;
    Kiln::TweenOptions options;
    options.ease = Kiln::Ease::Linear;
    options.onComplete = [pieceRef] {
        // The piece may have been destroyed before the tween ends; the reference then yields null
        // and nothing is done.
        if (Kiln::SceneObject* alive = pieceRef.Get()) {
            alive->World().Destroy(*alive);
        }
    };
    Systems<Kiln::TweenSystem>().Scale(piece, 0.0f, _destroySeconds, std::move(options));
}

void DestructiveObject::Explode(float explosionPower) {
    ExplodeFromPosition(Transform().Position(), explosionPower, explosionPower);
}

void DestructiveObject::ExplodeRandom(float explosionPowerMin, float explosionPowerMax) {
    ExplodeFromPosition(Transform().Position(), explosionPowerMin, explosionPowerMax);
}

void DestructiveObject::CopyFrom(const Kiln::SceneObject& obj) {
    Kiln::Transform& own = Transform();
    // Position is copied in world space, but scale and rotation as local values, so those two act
    // relative to this object's own parent.
    own.SetPosition(obj.Transform().Position());
    own.SetLocalScale(obj.Transform().LocalScale());
    own.SetLocalRotation(obj.Transform().LocalRotation());
    Kiln::MeshRenderer* source = obj.GetComponent<Kiln::MeshRenderer>();
    if (!source) {
        return; // nothing to take the material from
    }
    const Kiln::Material material = source->GetMaterial();
    std::vector<Kiln::Renderer*> renderers;
    // Passing true takes in inactive descendants too, unlike the burst's search.
    Object().GetComponentsInChildren<Kiln::Renderer>(renderers, true);
    for (Kiln::Renderer* renderer : renderers) {
        renderer->SetMaterial(material);
    }
}

} // namespace Quillbeam::Gameplay
