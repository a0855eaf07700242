// Elapsed seconds on an injected clock: wall-clock time in a window, simulated time headless and in
// tests, so that a logged duration means the same in both. A stopwatch starts on construction and runs
// until stopped; a stopped one keeps reading the time it had at the stop, and Restart sets it running
// from zero again. It keeps a pointer to its clock (which must outlive it) so that a new stopwatch can
// be assigned over an old one.
#pragma once

#include "core/Clock.hpp"

namespace Kiln {

class Stopwatch {
public:
    explicit Stopwatch(const Clock& clock);
    explicit Stopwatch(const Clock&& clock) = delete; // a temporary clock would be gone before the reads

    // Starts over from zero, running (a stopped stopwatch runs again).
    void Restart();
    // Freezes the elapsed time; stopping a stopped stopwatch changes nothing.
    void Stop();
    bool IsRunning() const { return _running; }
    // Seconds since construction or the last Restart, up to the stop when stopped.
    double Elapsed() const;

private:
    const Clock* _clock;
    double _start;
    double _stoppedAt = 0;
    bool _running = true;
};

} // namespace Kiln
