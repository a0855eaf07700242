// Overlap and push-out between two world shapes.
//
// Boxes are axis-aligned (a rotated box collider is tested as the world box around it). Against a box or
// another swept shape, a swept shape (sphere or capsule) is first reduced to the sphere at the point of
// its segment nearest to the other shape, found by a golden-section search on the distance (a convex
// function along the segment), so every such test ends as box-box, sphere-box or sphere-sphere. Against
// a mesh, boxes, spheres and capsules are tested triangle by triangle (physics/PlacedMesh.hpp); a mesh
// against a mesh is tested as the first one's world box against the second's triangles. Touching counts
// as overlapping.
#pragma once

#include "core/Types.hpp"
#include "physics/Shape.hpp"

#include <optional>

namespace Kiln {

struct Contact {
    Vec3 normal{0, 1, 0}; // unit length, from the second shape toward the first
    float depth = 0;      // how far the first shape must move along normal to only touch the second
    Vec3 point{0, 0, 0};  // a world point where the two meet: in both, or where they touch

    // The contact of `a` against `b`, or none when they are apart.
    static std::optional<Contact> Between(const Shape& a, const Shape& b);
    static bool Overlap(const Shape& a, const Shape& b) { return Between(a, b).has_value(); }
};

} // namespace Kiln
