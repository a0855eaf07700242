// A sphere collider. Its radius scales with the largest of the object's three scale factors, so that a
// sphere stays a sphere.
#pragma once

#include "physics/Collider.hpp"

namespace Kiln {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    static auto Fields() {
        return std::tuple_cat(Collider::Fields(), FieldList(Field("radius", &SphereCollider::radius)));
    }

    Shape WorldShape() const override;
};

} // namespace Kiln
