// A triangle mesh placed in the world by a matrix, and the contacts of other shapes against it.
//
// The triangles stay in the mesh's own space. A query carries the other shape's world box into that
// space to walk the hierarchy, then takes each triangle it meets into the world and tests it exactly
// (physics/Triangle.hpp), so any placement works, scaled, turned or sheared. The contact against the mesh
// is the one of its deepest triangle, the lower triangle number first among equals, so the answer does
// not depend on the order of the walk. A placement that cannot be inverted (a scale of 0) is queried
// triangle by triangle.
//
// The mesh is a surface: a shape wholly inside a closed mesh touches no triangle and so does not meet it.
#pragma once

#include "core/Bounds.hpp"
#include "core/Types.hpp"
#include "physics/Contact.hpp"
#include "physics/Shape.hpp"
#include "physics/Triangle.hpp"
#include "physics/TriangleMesh.hpp"

#include <optional>

namespace Kiln {

class PlacedMesh {
public:
    // Places `triangles` (kept by reference: the caller keeps them alive and unchanged while placed).
    void Place(const TriangleMesh& triangles, const Mat4& localToWorld);

    const TriangleMesh* Triangles() const { return _triangles; }
    const Kiln::Bounds& WorldBounds() const { return _worldBounds; }
    Triangle WorldTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& offset) const;

    // The contact of `shape` (a box, sphere or capsule) against the mesh moved by `offset`, or none.
    std::optional<Contact> ContactOf(const Shape& shape, const Vec3& offset) const;
    // The same found by testing every triangle: what the hierarchy's answer must equal.
    std::optional<Contact> ContactOfEveryTriangle(const Shape& shape, const Vec3& offset) const;

private:
    template <class Walk>
    std::optional<Contact> Deepest(const Shape& shape, const Vec3& offset, Walk&& walk) const;

    const TriangleMesh* _triangles = nullptr;
    Mat4 _toWorld{1.0f};
    Mat4 _toLocal{1.0f};
    bool _invertible = true;
    Kiln::Bounds _worldBounds;
};

} // namespace Kiln
