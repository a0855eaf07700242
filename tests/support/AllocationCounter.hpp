// Test and benchmark helper: counts heap allocations, through the replacement of the global operator
// new in support/ReplacedAllocator.hpp (included once per test or benchmark program).
//
// AllocationsSoFar() is every allocation the program has made, on any thread; an AllocationCounter
// counts those made while it is alive.
#pragma once

namespace KilnTests {

long long AllocationsSoFar();

class AllocationCounter {
public:
    AllocationCounter() : _start(AllocationsSoFar()) {}
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int Count() const { return static_cast<int>(AllocationsSoFar() - _start); }

private:
    long long _start;
};

} // namespace KilnTests
