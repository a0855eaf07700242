// One finger on the screen as game code sees it in the current frame.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

// Began: went down this frame. Moved / Stationary: held, with or without motion since the last frame.
// Ended / Canceled: lifted (or taken away by the system) this frame; the touch is gone the next frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vec2 position{0, 0};      // game pixels, origin bottom-left
    Vec2 deltaPosition{0, 0}; // motion since the last frame, in game pixels
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace Kiln
