// One object found by a UI raycast.
#pragma once

#include "core/Types.hpp"
#include "scene/Ref.hpp"

namespace Kiln {

struct UIRaycastHit {
    ObjectRef object;
    Vec2 screenPosition{0, 0}; // the point that was cast
};

} // namespace Kiln
