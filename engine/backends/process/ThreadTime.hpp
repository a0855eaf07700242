// The processor time of the calling thread, for a program that measures its own work apart from what the
// rest of the process does. Under a JIT (node running the WebAssembly build) the process also compiles on
// threads of its own; that work is the runtime's, not the game's, and a process-wide figure counts it.
//
// Natively this is the thread's processor-time clock. Under node it is the main thread's time on the
// processor as the system's scheduler counts it (nanoseconds, read from the process's own entry in /proc),
// which is the thread the game runs on. In a browser, and wherever neither is available, there is none.
#pragma once

#include <optional>

namespace Kiln {

struct ThreadTime {
    // Seconds of processor time the calling thread has used so far; none where the platform cannot tell.
    static std::optional<double> ProcessorSeconds();
};

} // namespace Kiln
