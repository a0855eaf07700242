// Counters that players can push to the edge of an int (a level, a coin total, an attempt count read
// from a save edited by hand) stop at the edge instead of overflowing, which is undefined behaviour.
#pragma once

#include <limits>

namespace Kiln {

constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

} // namespace Kiln
