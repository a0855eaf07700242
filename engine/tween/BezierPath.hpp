// A Bezier segment measured for travel at constant speed. The curve is cut into `resolution` equal
// parameter steps and the chord lengths are summed into a table of distances; a distance along the
// curve is then found by a binary search in the table and a linear blend inside the step. The table is
// a fixed-size array so that a path lives in a reserved pool and nothing is allocated per tween.
//
// Measuring is the cost of starting a path tween, and a whole stack of them may start in one frame. The
// step weights are the same for every curve of a resolution, so they are worked out once, on first use,
// by the curve's own rule; the points of four steps are then computed side by side. And only the
// entries of the table that the resolution uses are ever written or read: the rest stays unwritten, also
// when a new path is made, so that a path of a few steps touches a few cache lines, not the whole table.
#pragma once

#include "tween/BezierSegment.hpp"

#include <array>

namespace Kiln {

class BezierPath {
public:
    static constexpr int MaxResolution = 64;

    // A path of one step along a curve whose points are all at the origin. Leaves the entries past its
    // resolution unwritten (see the top of this file).
    BezierPath() { _distances[0] = _distances[1] = 0.0f; }

    // Measures the curve; the resolution is clamped to [1, MaxResolution].
    void Build(const BezierSegment& curve, int resolution);

    // The point at a fraction of the curve's measured length; the fraction is clamped to [0, 1], and
    // 1 gives the end point exactly.
    Vec3 PointAtFraction(float fraction) const;
    float Length() const { return _distances[static_cast<std::size_t>(_resolution)]; }
    // The measured distance from the start at a step, 0 to the resolution (std::out_of_range otherwise).
    float DistanceAtStep(int step) const;
    int Resolution() const { return _resolution; }
    const BezierSegment& Curve() const { return _curve; }

private:
    BezierSegment _curve;
    int _resolution = 1;
    std::array<float, MaxResolution + 1> _distances; // distance from the start at each step used
};

} // namespace Kiln
