/*
 * Carries a mesh's triangles into the world and finds the deepest contact of another shape against
 * them. Place fills the corners, normals and nodes that the queries read, so it has to run first,
 * and again when the matrix changes. Both queries share Deepest and differ only in the walk they
 * hand it, which decides the triangles that get tested.
 */
#include "physics/PlacedMesh.hpp"

#include "physics/Triangle.hpp"

#include <cstdint>

namespace Kiln {

void PlacedMesh::Place(const TriangleMesh& mesh, const Mat4& localToWorld) {
    _mesh = &mesh;
    const std::span<const TriangleMesh::Corners> local = mesh.Triangles();
    _corners.resize(local.size());
    _normals.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            _corners[i][k] = Vec3(localToWorld * Vec4(local[i][k], 1));
        }
        // A placement that flattens the mesh (a scale of 0) can leave a triangle with no area.
        _normals[i] = Triangle{_corners[i][0], _corners[i][1], _corners[i][2]}.Normal().value_or(VecZero);
    }
    _nodes.assign(mesh.Nodes().begin(), mesh.Nodes().end());
    // Fit works from the world corners, so the loop above has to finish first.
    mesh.Fit(_nodes, _corners);
    _worldBounds = _nodes.empty() ? Kiln::Bounds{} : Kiln::Bounds::FromMinMax(_nodes[0].min, _nodes[0].max);
}

// The shape is moved by -offset instead of every triangle by +offset; only the point moves back.
template <class Walk>
std::optional<Contact> PlacedMesh::Deepest(const Shape& shape, const Vec3& offset, Walk&& walk) const {
    Shape moved = shape;
    moved.Translate(-offset);
    std::optional<Contact> deepest;
    std::uint32_t deepestSource = 0;
    Triangle deepestTriangle;
    walk(moved, [&](std::uint32_t at) {
        if (_normals[at] == VecZero) {
            return;
        }
        const TriangleMesh::Corners& c = _corners[at];
        const Triangle triangle{c[0], c[1], c[2]};
        // No point is asked for here: for a box it means clipping the triangle, so that is done
        // once below, for the winner only.
        const auto contact = triangle.ContactOf(moved, _normals[at], false);
        const std::uint32_t source = _mesh->Source(at);
        // With equal depths of 0.2 from sources 7 and 3, 3 wins whichever is visited first.
        if (contact && (!deepest || contact->depth > deepest->depth ||
                        (contact->depth == deepest->depth && source < deepestSource))) {
            deepest = contact;
            deepestSource = source;
            deepestTriangle = triangle;
        }
    });
    if (!deepest) {
        return std::nullopt;
    }
    if (moved.kind == Shape::Kind::Box) {
        deepest->point = deepestTriangle.BoxContactPoint(moved);
    }
    // With offset 10 a shape at x = 12 was tested at x = 2, so a point found at 2 becomes 12.
    deepest->point += offset;
    return deepest;
}

std::optional<Contact> PlacedMesh::ContactOf(const Shape& shape, const Vec3& offset) const {
    return Deepest(shape, offset, [&](const Shape& moved, auto&& visit) {
        TriangleMesh::ForEachNear(_nodes, _corners, moved.Bounds(), visit);
    });
}

std::optional<Contact> PlacedMesh::ContactOfEveryTriangle(const Shape& shape, const Vec3& offset) const {
    return Deepest(shape, offset, [&](const Shape&, auto&& visit) {
        for (std::uint32_t at = 0; at < _corners.size(); ++at) {
            visit(at);
        }
    });
}

} // namespace Kiln
