/*
 * Computes a renderer's world box from the mesh of its sibling filter.
 */
#include "render/MeshRenderer.hpp"

#include "render/MeshFilter.hpp"

namespace Kiln {

Kiln::Bounds MeshRenderer::Bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    // A filter can exist while its mesh is still null.
    if (!filter || !filter->mesh) {
        return {Transform().Position(), Vec3{0, 0, 0}};
    }
    return filter->mesh->Bounds().Transformed(Transform().LocalToWorld());
}

} // namespace Kiln
