/*
 * Switches a filter between a shared mesh and one it may edit.
 */
#include "render/MeshFilter.hpp"

namespace Kiln {

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> shared) {
    mesh = std::move(shared);
    _own.reset();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> own) {
    mesh = own;
    _own = std::move(own);
}

Mesh& MeshFilter::EditableMesh() {
    // Assigning the public field directly leaves _own pointing at another mesh, hence the
    // comparison.
    if (!_own || _own != mesh) {
        _own = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
        mesh = _own;
    }
    return *_own;
}

} // namespace Kiln
