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
    Vec3 Point(float u) const;
};

} // namespace Kiln
