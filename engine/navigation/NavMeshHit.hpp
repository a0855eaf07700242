// The answer of a nearest-point query. When nothing was found, `point` is the query's centre (or the
// origin when the centre itself was not finite), so the answer is always a finite position.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

struct NavMeshHit {
    bool found = false;
    Vec3 point{0, 0, 0};
    int triangle = -1;
    float distance = 0; // from the centre to the point; 0 when nothing was found
};

} // namespace Kiln
