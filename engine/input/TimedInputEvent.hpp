// An input event with the frame it belongs to: one entry of an InputTimeline.
#pragma once

#include "input/InputEvent.hpp"

#include <cstdint>

namespace Kiln {

struct TimedInputEvent {
    std::uint64_t frame = 0;
    InputEvent event;

    friend bool operator==(const TimedInputEvent&, const TimedInputEvent&) = default;
};

} // namespace Kiln
