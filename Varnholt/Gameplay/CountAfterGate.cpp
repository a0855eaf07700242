/*
 * Works out a gate's result in 64 bits first and narrows it to int last.
 */
#include "Varnholt/Gameplay/CountAfterGate.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace Varnholt::Gameplay {

using Definitions::MultiplierType;

namespace {
long long Unclamped(MultiplierType multiplierType, long long value, long long count) {
    switch (multiplierType) {
    case MultiplierType::Sum:
        return count + value;
    case MultiplierType::Substract:
        // 5 minus 8 gives 1, and so does 0 minus 3.
        return std::max(count - value, 1LL);
    case MultiplierType::Multiply:
        return count * value;
    case MultiplierType::Divide:
        return value == 0 ? count : count / value;
    }
    throw std::out_of_range("multiplierType: " + std::to_string(static_cast<int>(multiplierType)));
}
} // namespace

int CountAfterGate(MultiplierType multiplierType, int value, int count) {
    const long long next = Unclamped(multiplierType, value, count);
    // The clamp must come before the cast: 2000000000 x 2 becomes 2147483647 instead of wrapping,
    // and the lowest int divided by -1 ends there too.
    return static_cast<int>(
        std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace Varnholt::Gameplay
