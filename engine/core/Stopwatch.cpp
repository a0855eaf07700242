/*
 * Measures time as the difference of two clock readings: Stop stores the second, and while running
 * Elapsed takes it afresh.
 */
#include "core/Stopwatch.hpp"

namespace Kiln {

Stopwatch::Stopwatch(const Clock& clock) : _clock(&clock), _start(clock.Now()) {}

void Stopwatch::Restart() {
    _start = _clock->Now();
    _running = true;
}

void Stopwatch::Stop() {
    if (_running) {
        _stoppedAt = _clock->Now();
        _running = false;
    }
}

double Stopwatch::Elapsed() const {
    return (_running ? _clock->Now() : _stoppedAt) - _start;
}

} // namespace Kiln
