// The clock of a running world: its simulated time, which headless runs step by exactly 1/60 s a frame
// and a window steps by the wall clock's frame time. Stopwatches that read it measure the same seconds
// the game lived through, in either case.
#pragma once

#include "core/Clock.hpp"
#include "scene/World.hpp"

namespace Kiln {

class WorldClock : public Clock {
public:
    explicit WorldClock(const World& world) : _world(world) {}
    double Now() const override { return _world.Time().time; }

private:
    const World& _world;
};

} // namespace Kiln
