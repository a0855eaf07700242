// How a native program's memory allocator gives freed memory back to the system.
//
// By default the C library hands the free memory at the top of its heap back to the system as soon as a
// few hundred kilobytes are free, and serves every block above a similar size with pages of its own that go
// back on release. A game makes and drops large blocks all the time (a drawn stroke's mesh is over half a
// megabyte, a level's meshes more), and every page taken anew is zero-filled by the system on first touch:
// for a stroke that costs more than building its mesh. The native programs therefore keep freed memory for
// their next allocations, as the browser build does by nature (a WebAssembly memory never shrinks). Memory
// in use is unaffected; only the return of free memory is deferred, up to `KeptFreeBytes`.
#pragma once

#include <cstddef>

namespace Kiln {

struct ProcessMemory {
    // Free memory beyond this at the top of the heap still goes back to the system.
    static constexpr std::size_t KeptFreeBytes = std::size_t{64} << 20;
    // Blocks at least this large still get pages of their own, returned on release.
    static constexpr std::size_t OwnPagesFromBytes = std::size_t{32} << 20;

    // Applies the policy to this process. True where the allocator takes it (the GNU C library); elsewhere,
    // or under an allocator that replaces it (a sanitizer's), false and nothing changes.
    static bool KeepFreedMemory();
};

} // namespace Kiln
