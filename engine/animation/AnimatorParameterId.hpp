// The name of an animation controller's parameter together with its hash. Built from a constant, the
// hash is worked out at compile time, so a set by a game's constant id costs one number comparison per
// stored parameter before the names are compared; built from a runtime string, the hash is worked out
// at the call. The id views its name: it never owns or copies it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kiln {

struct AnimatorParameterId {
    constexpr AnimatorParameterId(std::string_view parameterName) : name(parameterName), hash(Hash(name)) {}
    constexpr AnimatorParameterId(const char* parameterName)
        : AnimatorParameterId(std::string_view(parameterName)) {}
    AnimatorParameterId(const std::string& parameterName)
        : AnimatorParameterId(std::string_view(parameterName)) {}

    // FNV-1a over the bytes of the name.
    static constexpr std::uint32_t Hash(std::string_view text) {
        std::uint32_t value = 2166136261u;
        for (const char c : text) {
            value = (value ^ static_cast<std::uint8_t>(c)) * 16777619u;
        }
        return value;
    }

    std::string_view name;
    std::uint32_t hash;
};

} // namespace Kiln
