// The plane in which a joystick controller moves its character.
#pragma once

#include "scene/Fields.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Quillbeam::Definitions {

enum class JoystickMovementType : std::int32_t {
    XZ = 0, // the ground: drag x to world x, drag y to world z
    XY = 1, // drag x to world x, drag y to world y
    YZ = 2, // drag y to world y, drag x to world z
};

} // namespace Quillbeam::Definitions

template <>
struct Kiln::EnumNames<Quillbeam::Definitions::JoystickMovementType> {
    static constexpr std::pair<Quillbeam::Definitions::JoystickMovementType, std::string_view> values[] = {
        {Quillbeam::Definitions::JoystickMovementType::XZ, "XZ"},
        {Quillbeam::Definitions::JoystickMovementType::XY, "XY"},
        {Quillbeam::Definitions::JoystickMovementType::YZ, "YZ"},
    };
};
