/*
 * Evaluates the curve as a blend of its four points, with weights that add up to 1.
 */
#include "tween/BezierSegment.hpp"

namespace Kiln {

Vec3 BezierSegment::Point(float u) const {
    const float v = 1.0f - u;
    // At u = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    return start * (v * v * v) + control1 * (3.0f * v * v * u) + control2 * (3.0f * v * u * u) +
           end * (u * u * u);
}

} // namespace Kiln
