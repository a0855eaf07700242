/*
 * Subtracts a stored steady-clock origin, so system date changes cannot affect readings.
 */
#include "core/WallClock.hpp"

namespace Kiln {

WallClock::WallClock() : _origin(std::chrono::steady_clock::now()) {}

double WallClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _origin).count();
}

} // namespace Kiln
