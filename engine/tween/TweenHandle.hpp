// Names one tween across frames: a pool index plus the slot's generation, so a handle kept after its
// tween has ended reads as inactive even when the slot has been reused. A default handle names nothing.
// A handle is valid for the lifetime of its tween system.
#pragma once

#include <cstdint>

namespace Kiln {

class TweenSystem;

class TweenHandle {
public:
    TweenHandle() = default;

    // Stops the tween where it is; its completion callback never runs.
    void Stop() const;
    // True from creation until the tween has completed (its callback has run) or been stopped.
    bool IsActive() const;

    std::uint32_t Index() const { return _index; }
    std::uint32_t Generation() const { return _generation; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : _system(system), _index(index), _generation(generation) {}

    TweenSystem* _system = nullptr;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace Kiln
