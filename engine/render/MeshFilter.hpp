// Names the mesh that a mesh renderer (and a mesh collider) on the same object uses. In content the
// field "mesh" is a primitive name or a mesh file's resource path ("mesh": "Box"); the asset loader
// resolves it through a MeshLibrary.
//
// Meshes are shared: several filters, and a template and its copies, point at the same mesh. To change
// vertices, ask for EditableMesh(): the first call gives the filter its own copy of a shared mesh, so the
// change reaches nothing else. A mesh handed over with SetMesh is taken as the filter's own and edited in
// place; whoever else holds it sees the changes.
#pragma once

#include "render/Mesh.hpp"
#include "scene/World.hpp"

#include <memory>

namespace Kiln {

class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;

    static auto Fields() { return FieldList(Field("mesh", &MeshFilter::mesh)); }

    const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> shared);
    // A mesh built at run time, which the filter may edit in place from now on.
    void SetMesh(std::shared_ptr<Mesh> own);
    // The filter's own mesh, copied from the shared one on first use (an empty mesh when there is none).
    Mesh& EditableMesh();

private:
    std::shared_ptr<Mesh> _own; // the mesh this filter may edit; the same object as `mesh` when in use
};

} // namespace Kiln
