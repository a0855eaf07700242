// Counts heap allocations through a replaced global operator new, for benchmarks that must show that a
// steady-state frame allocates nothing. Include in exactly one source of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {
inline std::atomic<long long> allocations{0};
} // namespace Bench

// Kept out of line, so that the compiler does not see malloc and free paired with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    Bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
