// Test helper: a world's input and a scripted timeline, stepped one frame at a time.
#pragma once

#include "input/Input.hpp"
#include "input/InputTimeline.hpp"

#include <cstdint>
#include <string_view>

namespace KilnTests {

struct InputDriver {
    Kiln::Input input;
    Kiln::InputTimeline timeline;
    std::uint64_t frame = 0;

    InputDriver() = default;
    explicit InputDriver(std::string_view script) : timeline(Kiln::InputTimeline::Parse(script)) {}

    // Runs the next frame: the timeline queues that frame's events, then the input applies them.
    const Kiln::Input& Step() {
        timeline.Feed(frame, input);
        input.BeginFrame();
        ++frame;
        return input;
    }
};

} // namespace KilnTests
