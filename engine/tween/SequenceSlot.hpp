// One slot of the sequence pool: how many joined tweens are still to finish.
#pragma once

#include <cstdint>

namespace Kiln {

struct SequenceSlot {
    enum class State : std::uint8_t { Free, Active };

    std::uint32_t generation = 1;
    std::uint32_t bornInUpdate = 0;
    std::int32_t pending = 0; // joined tweens that have not finished yet
    State state = State::Free;
};

} // namespace Kiln
