// A triangle mesh placed in the world by a matrix, and the contacts of other shapes against it.
//
// Placing carries every triangle into the world and fits a copy of the mesh's hierarchy around them
// (its shape stays the one built with the mesh), so a query walks it with the other shape's own world
// box and tests the triangles it meets exactly (physics/Triangle.hpp), with their normals worked out
// once at placing. Any placement works, scaled, turned or sheared. Placing again reuses the storage: a mesh
// that moves allocates nothing after its first placement, at the cost of one pass over its triangles per
// move.
//
// The contact against the mesh is the one of its deepest triangle, the lower triangle number first among
// equals, so the answer does not depend on the order of the walk. The mesh is a surface: a shape wholly
// inside a closed mesh touches no triangle and so does not meet it.
#pragma once

#include "core/Bounds.hpp"
#include "core/Types.hpp"
#include "physics/Contact.hpp"
#include "physics/Shape.hpp"
#include "physics/TriangleMesh.hpp"

#include <optional>
#include <vector>

namespace Kiln {

class PlacedMesh {
public:
    // Places `mesh` (kept by reference: the caller keeps it alive and unchanged while placed).
    void Place(const TriangleMesh& mesh, const Mat4& localToWorld);

    const TriangleMesh* Mesh() const { return _mesh; }
    const Kiln::Bounds& WorldBounds() const { return _worldBounds; }

    // The contact of `shape` (a box, sphere or capsule) against the mesh moved by `offset`, or none.
    std::optional<Contact> ContactOf(const Shape& shape, const Vec3& offset) const;
    // The same found by testing every triangle: what the hierarchy's answer must equal.
    std::optional<Contact> ContactOfEveryTriangle(const Shape& shape, const Vec3& offset) const;

private:
    template <class Walk>
    std::optional<Contact> Deepest(const Shape& shape, const Vec3& offset, Walk&& walk) const;

    const TriangleMesh* _mesh = nullptr;
    std::vector<TriangleMesh::Node> _nodes;      // the mesh's hierarchy, fitted around _corners
    std::vector<TriangleMesh::Corners> _corners; // the triangles in the world, in hierarchy order
    std::vector<Vec3> _normals;                  // their unit normals; zero where a triangle has no area
    Kiln::Bounds _worldBounds;
};

} // namespace Kiln
