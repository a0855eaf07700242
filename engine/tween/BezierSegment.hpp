// One cubic Bezier segment in 3D: it leaves `start` heading toward `control1` and arrives at `end`
// coming from `control2`.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

struct BezierSegment {
    Vec3 start{0};
    Vec3 control1{0};
    Vec3 control2{0};
    Vec3 end{0};

    // The point at curve parameter u in [0, 1] (not proportional to the distance along the curve).
    // Inline: measuring a path evaluates it at every step, for hundreds of paths in one frame.
    Vec3 Point(float u) const {
        const float v = 1.0f - u;
        return start * (v * v * v) + control1 * (3.0f * v * v * u) + control2 * (3.0f * v * u * u) +
               end * (u * u * u);
    }
};

} // namespace Kiln
