#pragma once

#include "audio/VoiceId.hpp"

#include <cstdint>

namespace Kiln {

// A mixer slot. The read position and the step per output frame are fixed point with 32 fractional
// bits, so a pitched voice advances exactly the same way on every machine.
struct Voice {
    static constexpr std::uint64_t One = std::uint64_t{1} << 32;

    VoiceId id = VoiceId::None;
    std::uint32_t sound = 0;
    std::uint64_t position = 0;
    std::uint64_t step = One;
    float left = 0;
    float right = 0;
    bool looped = false; // starts again at its first sample instead of ending

    bool Active() const { return id != VoiceId::None; }
};

} // namespace Kiln
