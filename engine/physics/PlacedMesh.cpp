#include "physics/PlacedMesh.hpp"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>

namespace Kiln {

void PlacedMesh::Place(const TriangleMesh& triangles, const Mat4& localToWorld) {
    _triangles = &triangles;
    _toWorld = localToWorld;
    const float determinant = glm::determinant(localToWorld);
    _invertible = std::isfinite(determinant) && determinant != 0;
    _toLocal = _invertible ? glm::inverse(localToWorld) : Mat4(1.0f);
    _worldBounds = triangles.Bounds().Transformed(localToWorld);
}

Triangle PlacedMesh::WorldTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& offset) const {
    const auto place = [&](const Vec3& p) { return Vec3(_toWorld * Vec4(p, 1)) + offset; };
    return {place(a), place(b), place(c)};
}

template <class Walk>
std::optional<Contact> PlacedMesh::Deepest(const Shape& shape, const Vec3& offset, Walk&& walk) const {
    std::optional<Contact> deepest;
    std::uint32_t deepestSource = 0;
    Triangle deepestTriangle;
    walk([&](std::uint32_t source, const Vec3& a, const Vec3& b, const Vec3& c) {
        const Triangle triangle = WorldTriangle(a, b, c, offset);
        const auto contact = triangle.ContactOf(shape, false);
        if (contact && (!deepest || contact->depth > deepest->depth ||
                        (contact->depth == deepest->depth && source < deepestSource))) {
            deepest = contact;
            deepestSource = source;
            deepestTriangle = triangle;
        }
    });
    if (deepest && shape.kind == Shape::Kind::Box) {
        deepest->point = deepestTriangle.BoxContactPoint(shape);
    }
    return deepest;
}

std::optional<Contact> PlacedMesh::ContactOf(const Shape& shape, const Vec3& offset) const {
    if (!_triangles) {
        return std::nullopt;
    }
    if (!_invertible) {
        return ContactOfEveryTriangle(shape, offset);
    }
    // A little wider than the shape's box, so that rounding on the way into the mesh's space cannot lose
    // a triangle that only touches it; the exact tests decide.
    const Kiln::Bounds world = shape.Bounds();
    const Vec3 margin = glm::abs(world.center) * 1e-6f + world.extents * 1e-5f + Vec3(1e-6f);
    const Kiln::Bounds local =
        Kiln::Bounds{world.center - offset, world.extents + margin}.Transformed(_toLocal);
    return Deepest(shape, offset, [&](auto&& visit) { _triangles->ForEachNear(local, visit); });
}

std::optional<Contact> PlacedMesh::ContactOfEveryTriangle(const Shape& shape, const Vec3& offset) const {
    if (!_triangles) {
        return std::nullopt;
    }
    return Deepest(shape, offset, [&](auto&& visit) { _triangles->ForEach(visit); });
}

} // namespace Kiln
