// The program's simulated clock: frames of exactly 1/60 s since the program started, counted by the run
// that steps the game. Seconds are derived from the frame count, never summed, so they never drift and
// never go back, also across scene reloads and level after level.
#pragma once

#include <cstdint>

namespace Varnholt::Play {

class RunClock {
public:
    static constexpr double FramesPerSecond = 60.0;

    std::uint64_t Frame() const { return _frame; }
    void Advance() { ++_frame; }
    double Seconds() const { return static_cast<double>(_frame) / FramesPerSecond; }

private:
    std::uint64_t _frame = 0;
};

} // namespace Varnholt::Play
