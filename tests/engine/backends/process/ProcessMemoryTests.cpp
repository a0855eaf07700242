#include "backends/process/ProcessMemory.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// A block the size of a drawn stroke's mesh, made, touched and dropped: with the policy applied it stays in
// the process as free memory instead of going back to the system.
TEST(ProcessMemory, AFreedStrokeSizedBlockStaysInTheProcess) {
    if (!Kiln::ProcessMemory::KeepFreedMemory()) {
        GTEST_SKIP() << "this allocator does not take the policy (a sanitizer's, for one)";
    }
    constexpr std::size_t bytes = 600 * 1024;
    const std::size_t freeBefore = mallinfo2().fordblks;
    {
        auto block = std::make_unique<char[]>(bytes);
        std::memset(block.get(), 1, bytes);
    }
    EXPECT_GE(mallinfo2().fordblks, freeBefore + bytes / 2);
}
#endif

} // namespace
