#pragma once

#include <span>

namespace Kiln {

// The loudness of a stretch of samples: the largest magnitude and the root mean square.
struct AudioLevel {
    float peak = 0;
    float rms = 0;

    static AudioLevel Measure(std::span<const float> samples);
};

} // namespace Kiln
