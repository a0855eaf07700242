// A collider's shape in world space, reduced to what the overlap and contact tests need: an axis-aligned
// box, or a segment swept by a radius (a sphere is a segment of zero length, a capsule a longer one).
// Boxes that are rotated or sheared by their transform are represented by their world box around them.
#pragma once

#include "core/Bounds.hpp"
#include "core/Types.hpp"

namespace Kiln {

struct Shape {
    enum class Kind { Box, Swept };

    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};  // box centre
    Vec3 extents{0, 0, 0}; // box half sizes
    Vec3 start{0, 0, 0};   // swept segment
    Vec3 end{0, 0, 0};
    float radius = 0;

    static Shape Box(const Vec3& center, const Vec3& extents);
    static Shape Sphere(const Vec3& center, float radius);
    static Shape Capsule(const Vec3& start, const Vec3& end, float radius);

    Kiln::Bounds Bounds() const;
    void Translate(const Vec3& offset);
};

} // namespace Kiln
