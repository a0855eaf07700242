/*
 * Replaces the program's global operator new and delete with malloc and free, so that allocations
 * can be counted while an AllocationCounter lives. Its constructor zeroes the shared count and its
 * destructor stops the counting; frees are not counted.
 */
#include "AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
int allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    // malloc(0) may return null, which would look like a failure here.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace KilnTests {

AllocationCounter::AllocationCounter() {
    allocations = 0;
    counting = true;
}
AllocationCounter::~AllocationCounter() {
    counting = false;
}
int AllocationCounter::Count() const {
    return allocations;
}

} // namespace KilnTests
