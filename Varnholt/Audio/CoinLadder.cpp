#include "Varnholt/Audio/CoinLadder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace Varnholt::Audio {
namespace {

// Semitones above the bottom note for each step of the ladder.
constexpr std::array<int, CoinLadder::TopStep + 1> MajorScale{0,  2,  4,  5,  7,  9,  11, 12,
                                                              14, 16, 17, 19, 21, 23, 24};

} // namespace

float CoinLadder::Next(double now) {
    const bool quick = _any && now - _last <= QuickSuccession;
    _step = quick ? std::min(_step + 1, TopStep) : 0;
    _last = now;
    _any = true;
    return std::exp2(static_cast<float>(MajorScale[static_cast<std::size_t>(_step)]) / 12.0f);
}

} // namespace Varnholt::Audio
