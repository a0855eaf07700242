// Every benchmark program runs with the memory policy of the game's programs (ProcessMemory): freed memory
// stays in the process for the next allocations, as in the game and in the browser build, instead of each
// large block costing fresh pages from the system.
#include "backends/process/ProcessMemory.hpp"

namespace {

const bool memoryKept = Kiln::ProcessMemory::KeepFreedMemory();

} // namespace
