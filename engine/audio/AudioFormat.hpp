// The one sample format of the audio module: everything is synthesised, mixed and handed to a backend
// at 48 kHz, as 32-bit floats; the mixer's output is interleaved stereo (left, right).
#pragma once

#include <cmath>
#include <cstdint>

namespace Kiln {

inline constexpr int AudioSampleRate = 48000;
inline constexpr int AudioChannels = 2;

// Whole frames in a span of time, rounded to the nearest frame.
inline std::int64_t AudioFrames(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * AudioSampleRate));
}

} // namespace Kiln
