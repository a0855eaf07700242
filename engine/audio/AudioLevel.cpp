/*
 * Measures samples in one pass, whatever their channel; an empty span gives zero for both values.
 */
#include "audio/AudioLevel.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {

AudioLevel AudioLevel::Measure(std::span<const float> samples) {
    AudioLevel level;
    double sumOfSquares = 0;
    for (float sample : samples) {
        level.peak = std::max(level.peak, std::abs(sample));
        // For 0.5 and -1 the sum is 1.25, so rms is about 0.79.
        sumOfSquares += static_cast<double>(sample) * sample;
    }
    if (!samples.empty()) {
        level.rms = static_cast<float>(std::sqrt(sumOfSquares / static_cast<double>(samples.size())));
    }
    return level;
}

} // namespace Kiln
