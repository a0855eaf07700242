// An axis-aligned box: a centre and the half-size along each axis (extents, never negative).
#pragma once

#include "core/Types.hpp"

namespace Kiln {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max);

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    // Grows the box just enough to hold the point.
    void Encapsulate(const Vec3& point);
    bool Contains(const Vec3& point) const;     // faces included
    bool Intersects(const Bounds& other) const; // touching counts
    // The box around this box after the given transform (every corner taken through it).
    Bounds Transformed(const Mat4& transform) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

} // namespace Kiln
