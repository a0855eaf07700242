// The order in which a breakable object's parts are eaten:
//   None               child order;
//   Random             a uniformly random permutation of the children, from the world's random source;
//   Distance           nearest to the object's centre first (ties keep child order);
//   DistanceDescending farthest from the centre first (ties keep child order).
// Stored as int in content; the values are fixed.
#pragma once

#include "scene/Fields.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Varnholt::Definitions {

enum class OrderRule : std::int32_t {
    None = 0,
    Random = 1,
    Distance = 2,
    DistanceDescending = 3,
};

} // namespace Varnholt::Definitions

template <>
struct Kiln::EnumNames<Varnholt::Definitions::OrderRule> {
    using Type = Varnholt::Definitions::OrderRule;
    static constexpr std::pair<Type, std::string_view> values[] = {
        {Type::None, "None"},
        {Type::Random, "Random"},
        {Type::Distance, "Distance"},
        {Type::DistanceDescending, "DistanceDescending"},
    };
};
