// What plays the game in place of the player's finger, a bot or a recorded timeline: before each engine
// frame it gives that frame's input events, which the frame driver queues into the engine's input, the
// same path a finger's events take.
#pragma once

#include "input/InputEvent.hpp"
#include "runtime/Engine.hpp"

#include <cstdint>
#include <vector>

namespace Varnholt::Play {

// One engine frame as the frame driver plays it: its number (from 1), the simulated time at its end and
// its length.
struct FrameTick {
    std::uint64_t frame = 0;
    double now = 0;
    float seconds = 0;
};

class FrameInput {
public:
    virtual ~FrameInput() = default;

    // Appends the input events of the frame `tick` to `out` (or queues them into the engine's input).
    virtual void AddInput(const FrameTick& tick, Kiln::Engine& engine,
                          std::vector<Kiln::InputEvent>& out) = 0;
};

} // namespace Varnholt::Play
