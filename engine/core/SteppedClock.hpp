// Simulated time for tests and headless runs: it moves only when told to.
#pragma once

#include "core/Clock.hpp"

namespace Kiln {

class SteppedClock final : public Clock {
public:
    explicit SteppedClock(double start = 0) : _now(start) {}

    double Now() const override { return _now; }
    void Advance(double seconds);
    void Set(double seconds);

private:
    double _now;
};

} // namespace Kiln
