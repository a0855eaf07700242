// How a camera follows; declared for content, the rig itself does not consult it.
#pragma once

#include "scene/Fields.hpp"

#include <string_view>
#include <utility>

namespace Quillbeam::Definitions {

enum class CameraFollowType { Default = 0, Smooth = 1 };

} // namespace Quillbeam::Definitions

template <>
struct Kiln::EnumNames<Quillbeam::Definitions::CameraFollowType> {
    static constexpr std::pair<Quillbeam::Definitions::CameraFollowType, std::string_view> values[] = {
        {Quillbeam::Definitions::CameraFollowType::Default, "Default"},
        {Quillbeam::Definitions::CameraFollowType::Smooth, "Smooth"},
    };
};
