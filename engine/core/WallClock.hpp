// Real elapsed time from a monotonic source, counted from the clock's construction so that the
// seconds stay small and keep their precision in a double.
#pragma once

#include "core/Clock.hpp"

#include <chrono>

namespace Kiln {

class WallClock final : public Clock {
public:
    WallClock();

    double Now() const override;

private:
    std::chrono::steady_clock::time_point _origin;
};

} // namespace Kiln
