// What a timed headless run measures (--timing): the frames after the first level ending and the
// processor time the game's thread spent on them. The first level is left out because it carries the
// start-up: the first content loading and, in the WebAssembly build, the runtime warming up its code.
// Other threads of the process (a JIT's compiler threads) are not counted; see Kiln::ThreadTime.
#pragma once

#include <cstdint>

namespace Varnholt::Tools {

struct SteadyTiming {
    std::uint64_t frames = 0;
    double processorSeconds = 0;

    double MillisecondsPerFrame() const {
        return frames ? processorSeconds * 1000 / static_cast<double>(frames) : 0;
    }
};

} // namespace Varnholt::Tools
