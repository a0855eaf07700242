/*
 * Gives a mesh collider its world shape, building the triangle form lazily and caching it.
 * WorldShape asks Triangles first, which rebuilds and places the triangles when the source mesh
 * changed, and then places them again only if the transform's stamp has moved on. Without
 * triangles it falls back to a box.
 */
#include "physics/MeshCollider.hpp"

#include "render/MeshFilter.hpp"

namespace Kiln {

std::shared_ptr<const Mesh> MeshCollider::SharedMesh() const {
    if (_mesh) {
        return _mesh;
    }
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    _builtFrom = nullptr; // read again, even when it is the same mesh edited in place
}

const TriangleMesh* MeshCollider::Triangles() const {
    std::shared_ptr<const Mesh> mesh = SharedMesh();
    // SetSharedMesh clears _builtFrom, so once no mesh is left both pointers are null and compare
    // equal; leftover triangles are then the only sign that the old form must be dropped.
    if (mesh != _builtFrom || (!_builtFrom && !_triangles.Empty())) {
        if (mesh) {
            _triangles.Build(mesh->Vertices(), mesh->Triangles());
        } else {
            _triangles = {};
        }
        _builtFrom = std::move(mesh);
        PlaceTriangles(); // at once: the placed copy must never lag behind the triangles it names
    }
    return _triangles.Empty() ? nullptr : &_triangles;
}

Kiln::Bounds MeshCollider::LocalBounds() const {
    if (const TriangleMesh* triangles = Triangles()) {
        return triangles->Bounds();
    }
    if (const std::shared_ptr<const Mesh> mesh = SharedMesh()) {
        return mesh->Bounds();
    }
    return {center, size * 0.5f};
}

Shape MeshCollider::WorldShape() const {
    const TriangleMesh* triangles = Triangles();
    if (!triangles) {
        const Kiln::Bounds local = LocalBounds();
        return WorldBox(local.center, local.extents);
    }
    if (Transform().PlacementStamp() != _placedStamp) {
        PlaceTriangles();
    }
    return Shape::Mesh(_placed);
}

void MeshCollider::PlaceTriangles() const {
    _placed.Place(_triangles, Transform().LocalToWorld());
    _placedStamp = Transform().PlacementStamp();
}

} // namespace Kiln
