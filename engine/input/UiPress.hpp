// A press that the UI layer owns (it began over a button), reported to the UI instead of game code.
#pragma once

#include "core/Types.hpp"
#include "input/Touch.hpp"

namespace Kiln {

struct UiPress {
    int id = -1;                          // the finger id, or Input::PointerId for the pointer's button
    Vec2 position{0, 0};                  // game pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began; // Began at the press, Ended at the release, Canceled if taken away
};

} // namespace Kiln
