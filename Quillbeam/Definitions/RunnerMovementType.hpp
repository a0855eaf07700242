// How a runner controller turns a horizontal drag into steering.
#pragma once

#include "scene/Fields.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Quillbeam::Definitions {

enum class RunnerMovementType : std::int32_t {
    Normal = 0,     // the drag moves the runner sideways
    Rotate = 1,     // the drag turns the runner about the vertical axis
    FakeRotate = 2, // the drag moves the runner sideways; fast drag changes tilt it for a moment
};

} // namespace Quillbeam::Definitions

template <>
struct Kiln::EnumNames<Quillbeam::Definitions::RunnerMovementType> {
    static constexpr std::pair<Quillbeam::Definitions::RunnerMovementType, std::string_view> values[] = {
        {Quillbeam::Definitions::RunnerMovementType::Normal, "Normal"},
        {Quillbeam::Definitions::RunnerMovementType::Rotate, "Rotate"},
        {Quillbeam::Definitions::RunnerMovementType::FakeRotate, "FakeRotate"},
    };
};
