// Time enters the engine only through a Clock, so that the same code runs on wall-clock time in a window
// and on stepped, simulated time headless and in tests. Nothing else reads the system time: a headless
// run with a SteppedClock sees exactly the seconds it is given, however fast the CPU runs it.
#pragma once

namespace Kiln {

class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since an origin fixed by the clock; never decreases unless a test sets it back.
    virtual double Now() const = 0;
};

} // namespace Kiln
