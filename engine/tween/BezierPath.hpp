// A Bezier segment measured for travel at constant speed. The curve is cut into `resolution` equal
// parameter steps and the chord lengths are summed into a table of distances; a distance along the
// curve is then found by a binary search in the table and a linear blend inside the step. The table is
// a fixed-size array so that a path lives in a reserved pool and nothing is allocated per tween.
#pragma once

#include "tween/BezierSegment.hpp"

#include <array>

namespace Kiln {

class BezierPath {
public:
    static constexpr int MaxResolution = 64;

    // Measures the curve; the resolution is clamped to [1, MaxResolution].
    void Build(const BezierSegment& curve, int resolution);

    // The point at a fraction of the curve's measured length; the fraction is clamped to [0, 1], and
    // 1 gives the end point exactly.
    Vec3 PointAtFraction(float fraction) const;
    float Length() const { return _distances[static_cast<std::size_t>(_resolution)]; }
    int Resolution() const { return _resolution; }
    const BezierSegment& Curve() const { return _curve; }

private:
    BezierSegment _curve;
    int _resolution = 1;
    std::array<float, MaxResolution + 1> _distances{}; // distance from the start at each step
};

} // namespace Kiln
