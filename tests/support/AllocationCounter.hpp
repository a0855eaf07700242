// Test helper: counts heap allocations made while a counter is alive, through the replacement of the
// global operator new in support/ReplacedAllocator.hpp (included once per test program).
#pragma once

namespace KilnTests {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int Count() const;
};

} // namespace KilnTests
