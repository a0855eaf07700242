#include "time/FixedStepper.hpp"

#include <cmath>

namespace Kiln {

int FixedStepper::Advance(float frameTime) {
    if (!(frameTime > 0) || !std::isfinite(frameTime)) {
        return 0;
    }
    _accumulated += frameTime;
    int steps = 0;
    // A small tolerance so that 60 frames of 1/60 s give exactly 50 steps despite rounding.
    constexpr float epsilon = 1e-6f;
    while (_accumulated + epsilon >= Step && steps < MaxStepsPerFrame) {
        _accumulated -= Step;
        ++steps;
    }
    if (steps == MaxStepsPerFrame && _accumulated >= Step) {
        _accumulated = 0;
    }
    if (_accumulated < 0) {
        _accumulated = 0;
    }
    return steps;
}

} // namespace Kiln
