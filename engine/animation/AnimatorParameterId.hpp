// The name of an animation controller's parameter together with its hash. Built from a constant, the
// hash is worked out at compile time, so a set by a game's constant id costs one number comparison per
// stored parameter before the names are compared; built from a runtime string, the hash is worked out
// at the call. The id views its name: it never owns or copies it. An id built as a constant (a constexpr
// id) can only view text that lasts as long as the program, and says so: a controller may then keep the
// view instead of a copy of the name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kiln {

struct AnimatorParameterId {
    constexpr AnimatorParameterId(std::string_view parameterName)
        : name(parameterName), hash(Hash(name)), isConstant(std::is_constant_evaluated()) {}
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
    bool isConstant; // built in a constant expression, so `name` views text of the program itself
};

} // namespace Kiln
