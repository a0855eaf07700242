// A collider's shape in world space, reduced to what the overlap and contact tests need: an axis-aligned
// box, a segment swept by a radius (a sphere is a segment of zero length, a capsule a longer one), or a
// placed triangle mesh. Boxes that are rotated or sheared by their transform are represented by their
// world box around them. A mesh shape points at its collider's placed mesh and carries an offset of its
// own (`center`), which is all that moving the shape changes.
#pragma once

#include "core/Bounds.hpp"
#include "core/Types.hpp"

namespace Kiln {

class PlacedMesh;

struct Shape {
    enum class Kind { Box, Swept, Mesh };

    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};  // box centre; a mesh's offset from its placement
    Vec3 extents{0, 0, 0}; // box half sizes
    Vec3 start{0, 0, 0};   // swept segment
    Vec3 end{0, 0, 0};
    float radius = 0;
    const PlacedMesh* mesh = nullptr; // kept alive by the collider that made the shape

    static Shape Box(const Vec3& center, const Vec3& extents);
    static Shape Sphere(const Vec3& center, float radius);
    static Shape Capsule(const Vec3& start, const Vec3& end, float radius);
    static Shape Mesh(const PlacedMesh& mesh);

    Kiln::Bounds Bounds() const;
    void Translate(const Vec3& offset);
};

} // namespace Kiln
