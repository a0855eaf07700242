// Elapsed seconds on an injected clock: wall-clock time in a window, simulated time headless and in
// tests, so that a logged duration means the same in both. A stopwatch starts on construction. It
// keeps a pointer to its clock (which must outlive it) so that a new stopwatch can be assigned over an
// old one.
#pragma once

#include "core/Clock.hpp"

namespace Kiln {

class Stopwatch {
public:
    explicit Stopwatch(const Clock& clock);
    explicit Stopwatch(const Clock&& clock) = delete; // a temporary clock would be gone before the reads

    void Restart();
    double Elapsed() const; // seconds since construction or the last Restart

private:
    const Clock* _clock;
    double _start;
};

} // namespace Kiln
