// A mesh collider: the triangles of a mesh, for static scenery of any shape (a drawn stroke, a ramp).
//
// The mesh is the one handed over with SetSharedMesh, or else the one of the mesh filter on the same
// object. Its collision form (physics/TriangleMesh.hpp, a bounding volume hierarchy) is built the first
// time the collider's shape is needed after the mesh changed: another mesh object, or the same one
// handed over again after it was edited in place. Placing it in the world only follows the transform.
//
// Spheres, capsules and boxes meet the triangles themselves (physics/PlacedMesh.hpp). A mesh collider on
// a moving body is pushed out of static boxes, spheres and capsules the same way; against another mesh it
// is tested as the world box around it. While there is no mesh with triangles, the collider is a box:
// the mesh's bounds when it has a mesh without triangles, otherwise `size` around `center`.
#pragma once

#include "physics/Collider.hpp"
#include "physics/PlacedMesh.hpp"
#include "physics/TriangleMesh.hpp"
#include "render/Mesh.hpp"

#include <cstdint>
#include <memory>

namespace Kiln {

class MeshCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};

    static auto Fields() {
        return std::tuple_cat(Collider::Fields(), FieldList(Field("size", &MeshCollider::size)));
    }

    // The mesh that collides: the one handed over, else the mesh filter's (null without either).
    std::shared_ptr<const Mesh> SharedMesh() const;
    // Hands over a mesh (null: go back to the mesh filter's). Its triangles are read again on next use.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

    Shape WorldShape() const override;
    // The box around what collides, in the object's local space.
    Kiln::Bounds LocalBounds() const;
    // The triangles that collide, in the mesh's space; null while there is no mesh with triangles.
    const TriangleMesh* Triangles() const;

private:
    void PlaceTriangles() const;

    std::shared_ptr<const Mesh> _mesh; // handed over
    // What the triangles were built from; held, so that a new mesh can never take its address.
    mutable std::shared_ptr<const Mesh> _builtFrom;
    mutable TriangleMesh _triangles;
    mutable PlacedMesh _placed;
    mutable std::uint64_t _placedStamp = 0; // the placement _placed was made for (stamps start at 1)
};

} // namespace Kiln
