// The global operator new and delete replaced, so that AllocationCounter (support/AllocationCounter.hpp)
// can count heap allocations. A replacement may not be inline: include this in exactly one source of a
// test or benchmark program (a test program's AllocationCounter.cpp, a benchmark's one source).
#pragma once

#include "support/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace KilnTests::Detail {
inline std::atomic<long long> allocations{0};
} // namespace KilnTests::Detail

// Kept out of line, so that the compiler does not see malloc and free paired with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    KilnTests::Detail::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
// The nothrow forms too (the standard library's temporary buffers use them): left to the runtime, they
// would hand out memory that the replaced delete below cannot take back.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace KilnTests {

long long AllocationsSoFar() {
    return Detail::allocations.load(std::memory_order_relaxed);
}

} // namespace KilnTests
