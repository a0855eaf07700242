// One cubic Bezier segment in 3D: it leaves `start` heading toward `control1` and arrives at `end`
// coming from `control2`. A point is the four points blended by their Bernstein weights at the curve
// parameter; the weights depend on the parameter alone, so a caller that evaluates many curves at the
// same parameters may work them out once (Weights) and blend each curve with them (PointWithWeights),
// which gives the same point to the bit as Point.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

// The weights of the start, the two control points and the end at one curve parameter.
struct BezierWeights {
    float start = 0;
    float control1 = 0;
    float control2 = 0;
    float end = 0;
};

struct BezierSegment {
    Vec3 start{0};
    Vec3 control1{0};
    Vec3 control2{0};
    Vec3 end{0};

    static constexpr BezierWeights Weights(float u) {
        const float v = 1.0f - u;
        return {v * v * v, 3.0f * v * v * u, 3.0f * v * u * u, u * u * u};
    }

    // Inline: measuring a path evaluates it at every step, for hundreds of paths in one frame.
    Vec3 PointWithWeights(const BezierWeights& w) const {
        return start * w.start + control1 * w.control1 + control2 * w.control2 + end * w.end;
    }
    // The point at curve parameter u in [0, 1] (not proportional to the distance along the curve).
    Vec3 Point(float u) const { return PointWithWeights(Weights(u)); }
};

} // namespace Kiln
