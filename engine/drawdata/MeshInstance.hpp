// One drawn mesh object, as the instanced mesh shader reads it: where it is and its colour.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

struct MeshInstance {
    Mat4 model{1.0f};
    Vec4 color{1, 1, 1, 1};
};

} // namespace Kiln
