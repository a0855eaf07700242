// A point on the navigation mesh together with the triangle it lies on.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

struct NavMeshLocation {
    int triangle = -1;
    Vec3 point{0, 0, 0};
};

} // namespace Kiln
