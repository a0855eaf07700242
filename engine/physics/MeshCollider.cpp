/*
 * Chooses the local box anew at each call, so a changed mesh is noticed, and passes it to the
 * base's cached world box.
 */
#include "physics/MeshCollider.hpp"

#include "render/MeshFilter.hpp"

namespace Kiln {

Kiln::Bounds MeshCollider::LocalBounds() const {
    if (const MeshFilter* filter = GetComponent<MeshFilter>(); filter && filter->mesh) {
        return filter->mesh->Bounds();
    }
    return {center, size * 0.5f};
}

Shape MeshCollider::WorldShape() const {
    const Kiln::Bounds local = LocalBounds();
    return WorldBox(local.center, local.extents);
}

} // namespace Kiln
