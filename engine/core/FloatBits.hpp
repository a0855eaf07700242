// A float's bits and back, through a copy: every toolchain we build with has it, not only those whose
// library has bit_cast (the web build's does not).
#pragma once

#include <cstdint>
#include <cstring>

namespace Kiln {

inline std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatOf(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace Kiln
