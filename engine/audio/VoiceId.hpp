#pragma once

#include <cstdint>

namespace Kiln {

// One playing of a sound. Ids grow with every start, so a smaller id is an older voice; an id stays
// unique after its voice ends or is stolen, so stopping a finished voice does nothing.
enum class VoiceId : std::uint64_t { None = 0 };

} // namespace Kiln
