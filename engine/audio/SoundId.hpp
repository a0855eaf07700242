#pragma once

#include <cstdint>

namespace Kiln {

// A sound added to a mixer, in the order of adding.
enum class SoundId : std::uint32_t {};

} // namespace Kiln
