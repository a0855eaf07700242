// A box collider: `size` is the full size along the object's local axes.
#pragma once

#include "physics/Collider.hpp"

namespace Kiln {

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};

    static auto Fields() {
        return std::tuple_cat(Collider::Fields(), FieldList(Field("size", &BoxCollider::size)));
    }

    Shape WorldShape() const override { return WorldBox(center, size * 0.5f); }
};

} // namespace Kiln
