// Overlap and push-out between two world shapes.
//
// Boxes are axis-aligned (a rotated box collider is tested as the world box around it). A swept shape
// (sphere or capsule) is first reduced to the sphere at the point of its segment nearest to the other
// shape, found by a golden-section search on the distance (a convex function along the segment), so
// every test ends as box-box, sphere-box or sphere-sphere. Touching counts as overlapping.
#pragma once

#include "core/Types.hpp"
#include "physics/Shape.hpp"

#include <optional>

namespace Kiln {

struct Contact {
    Vec3 normal{0, 1, 0}; // unit length, from the second shape toward the first
    float depth = 0;      // how far the first shape must move along normal to only touch the second

    // The contact of `a` against `b`, or none when they are apart.
    static std::optional<Contact> Between(const Shape& a, const Shape& b);
    static bool Overlap(const Shape& a, const Shape& b) { return Between(a, b).has_value(); }
};

} // namespace Kiln
