// The material of a breakable object. Both kinds burst into the same splash today; the kind is kept so
// that content can tell them apart. Stored as int in content; the values are fixed.
#pragma once

#include "scene/Fields.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Varnholt::Definitions {

enum class HardnessType : std::int32_t {
    Soft = 0,
    Hard = 1,
};

} // namespace Varnholt::Definitions

template <>
struct Kiln::EnumNames<Varnholt::Definitions::HardnessType> {
    using Type = Varnholt::Definitions::HardnessType;
    static constexpr std::pair<Type, std::string_view> values[] = {
        {Type::Soft, "Soft"},
        {Type::Hard, "Hard"},
    };
};
