// A mesh collider, tested as the box around its mesh: the bounds of the mesh held by the mesh filter on
// the same object, or, while there is no mesh there, the box of `size` around `center`.
#pragma once

#include "physics/Collider.hpp"

namespace Kiln {

class MeshCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};

    static auto Fields() {
        return std::tuple_cat(Collider::Fields(), FieldList(Field("size", &MeshCollider::size)));
    }

    Shape WorldShape() const override;
    // The box the collider uses in the object's local space.
    Kiln::Bounds LocalBounds() const;
};

} // namespace Kiln
