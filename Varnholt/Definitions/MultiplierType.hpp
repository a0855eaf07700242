// The arithmetic a gate applies to the tooth count. Stored as int in content; the values are fixed.
#pragma once

#include "scene/Fields.hpp"

#include <string_view>
#include <utility>

namespace Varnholt::Definitions {

enum class MultiplierType : int {
    Sum = 0,
    Substract = 1,
    Multiply = 2,
    Divide = 3,
};

} // namespace Varnholt::Definitions

template <>
struct Kiln::EnumNames<Varnholt::Definitions::MultiplierType> {
    using Type = Varnholt::Definitions::MultiplierType;
    static constexpr std::pair<Type, std::string_view> values[] = {
        {Type::Sum, "Sum"},
        {Type::Substract, "Substract"},
        {Type::Multiply, "Multiply"},
        {Type::Divide, "Divide"},
    };
};
