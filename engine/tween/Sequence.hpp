// Names one sequence: tweens joined to run together as one, with a completion callback that runs once
// every joined tween has completed. A sequence with nothing joined completes on its first update. It
// ends without completing when it is stopped or when any joined tween ends without completing (stopped,
// or its target destroyed); its other tweens then stop where they are.
#pragma once

#include "tween/TweenHandle.hpp"

#include <cstdint>
#include <functional>

namespace Kiln {

class Sequence {
public:
    Sequence() = default;

    // Joins a running or waiting tween that belongs to no other sequence; anything else is ignored.
    Sequence& Join(TweenHandle tween);
    Sequence& OnComplete(std::function<void()> callback);
    // Stops the sequence and its tweens without completing any of them.
    void Stop() const;
    bool IsActive() const;

    std::uint32_t Index() const { return _index; }
    std::uint32_t Generation() const { return _generation; }
    friend bool operator==(const Sequence&, const Sequence&) = default;

private:
    friend class TweenSystem;
    Sequence(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : _system(system), _index(index), _generation(generation) {}

    TweenSystem* _system = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace Kiln
