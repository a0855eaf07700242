#include "backends/process/ProcessMemory.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Kiln {

bool ProcessMemory::KeepFreedMemory() {
#if defined(__GLIBC__)
    // Setting either threshold also stops the library from moving them on its own as blocks come and go.
    const bool trimKept = mallopt(M_TRIM_THRESHOLD, static_cast<int>(KeptFreeBytes)) == 1;
    const bool blocksKept = mallopt(M_MMAP_THRESHOLD, static_cast<int>(OwnPagesFromBytes)) == 1;
    return trimKept && blocksKept;
#else
    return false;
#endif
}

} // namespace Kiln
