/*
 * Simulated time is one stored number, either added to or overwritten.
 */
#include "core/SteppedClock.hpp"

namespace Kiln {

void SteppedClock::Advance(double seconds) {
    _now += seconds;
}
void SteppedClock::Set(double seconds) {
    _now = seconds;
}

} // namespace Kiln
