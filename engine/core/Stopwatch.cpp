/*
 * Elapsed time is the clock's current reading minus the stored start reading.
 */
#include "core/Stopwatch.hpp"

namespace Kiln {

Stopwatch::Stopwatch(const Clock& clock) : _clock(&clock), _start(clock.Now()) {}

void Stopwatch::Restart() {
    _start = _clock->Now();
}

double Stopwatch::Elapsed() const {
    return _clock->Now() - _start;
}

} // namespace Kiln
