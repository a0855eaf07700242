/*
 * Build samples the curve into a table of running distances, and PointAtFraction searches that
 * table to turn a share of the length into a curve parameter. Build must come first: until then
 * the table holds zeros and the length is 0.
 */
#include "tween/BezierPath.hpp"

#include <algorithm>

namespace Kiln {

void BezierPath::Build(const BezierSegment& curve, int resolution) {
    _curve = curve;
    _resolution = std::clamp(resolution, 1, MaxResolution);
    _distances[0] = 0.0f;
    Vec3 previous = curve.start;
    for (int step = 1; step <= _resolution; ++step) {
        const Vec3 point = curve.Point(static_cast<float>(step) / static_cast<float>(_resolution));
        const auto index = static_cast<std::size_t>(step);
        _distances[index] = _distances[index - 1] + glm::length(point - previous);
        previous = point;
    }
}

Vec3 BezierPath::PointAtFraction(float fraction) const {
    // Written as a negation so that NaN also gives the start.
    if (!(fraction > 0.0f)) {
        return _curve.start;
    }
    if (fraction >= 1.0f) {
        return _curve.end;
    }
    const float length = Length();
    if (length <= 0.0f) {
        return _curve.Point(fraction); // every point coincides: no distance to measure
    }
    const float distance = fraction * length;
    const auto first = _distances.begin() + 1;
    const auto last = _distances.begin() + _resolution + 1;
    // With distances 0, 1, 4 and fraction 0.5, distance is 2, step is 1 and within is 1/3, so the
    // parameter is (1 + 1/3) / 2, about 0.67. The min keeps step inside the table when rounding
    // brings distance up to the full length.
    const auto step = std::min(std::upper_bound(first, last, distance), last - 1) - _distances.begin() - 1;
    const float stepStart = _distances[static_cast<std::size_t>(step)];
    const float stepLength = _distances[static_cast<std::size_t>(step) + 1] - stepStart;
    const float within = stepLength > 0.0f ? (distance - stepStart) / stepLength : 0.0f;
    return _curve.Point((static_cast<float>(step) + within) / static_cast<float>(_resolution));
}

} // namespace Kiln
