// One slot of the tween pool: plain data, walked in a flat loop and dispatched on its kind. Start and
// end values share two four-float fields (a vector in xyz, a quaternion as xyzw, a float in x); a Bezier
// path or a shake keeps its extra state in a side pool slot named by `extra`. Callbacks live in a
// parallel cold array so that this record stays small.
#pragma once

#include "core/Types.hpp"
#include "scene/Ref.hpp"
#include "tween/Ease.hpp"

#include <cstdint>

namespace Kiln {

struct Tween {
    enum class Kind : std::uint8_t {
        Position,
        LocalPosition,
        Rotation,
        LocalRotation,
        Scale,
        Float,
        Path,
        Shake
    };
    enum class State : std::uint8_t {
        Free,
        Delayed, // waiting out its delay; the start value is not taken yet
        Running,
        Completing, // reached its end this update; its completion callback is still to run
    };

    Vec4 from{0};
    Vec4 to{0};
    ObjectRef target; // none for a float tween without an owner
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    std::uint32_t generation = 1;
    std::uint32_t bornInUpdate = 0; // a tween created during an update first moves on the next one
    std::int32_t sequence = -1;
    std::int32_t extra = -1;
    Kind kind = Kind::Position;
    State state = State::Free;
    Ease ease = Ease::Linear;
    bool hasTarget = false;
};

} // namespace Kiln
