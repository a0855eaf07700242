// The base of every collider: a shape on a scene object that either blocks (a solid collider) or
// reports overlaps (a trigger, isTrigger set). A collider belongs to the nearest rigid body up its
// hierarchy (on its own object or an ancestor) that is active and enabled; a collider without one is
// static. Which pairs report overlaps, and how, is described in physics/PhysicsSystem.hpp.
//
// `center` is the shape's centre in the object's local space. Sizes scale with the transform; a
// rotated or sheared box is tested as the world box around it.
#pragma once

#include "core/Bounds.hpp"
#include "physics/Shape.hpp"
#include "scene/World.hpp"

#include <cstdint>

namespace Kiln {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};

    static auto Fields() {
        return FieldList(Field("isTrigger", &Collider::isTrigger), Field("center", &Collider::center));
    }

    // The world box around the collider (centre and extents).
    Kiln::Bounds Bounds() const { return WorldShape().Bounds(); }
    virtual Shape WorldShape() const = 0;
    // The nearest active and enabled rigid body on this object or an ancestor, or null (a static collider).
    Rigidbody* AttachedRigidbody() const;

    // Sealed: they tell the physics system when the collider starts and stops taking part.
    void OnEnable() final;
    void OnDisable() final;

protected:
    // A local box (centre and half sizes) carried into world space by the object's transform.
    Shape WorldBox(const Vec3& localCenter, const Vec3& localExtents) const;

private:
    friend class PhysicsSystem;
    int _systemIndex = -1;     // place in the physics system's list while taking part
    std::uint32_t _serial = 0; // order of first taking part, for a deterministic event order
    // The last world box, kept while the transform's placement stamp and the local box stay the same:
    // most colliders stand still, and their shapes are taken at every physics step.
    mutable Shape _box;
    mutable Vec3 _boxCenter{0, 0, 0};
    mutable Vec3 _boxExtents{0, 0, 0};
    mutable std::uint64_t _boxStamp = 0; // 0: none kept (stamps start at 1)
};

} // namespace Kiln
