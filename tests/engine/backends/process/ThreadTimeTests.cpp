#include "backends/process/ThreadTime.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Spins until this thread has used the given processor time by its own clock.
double SpinFor(double seconds) {
    const double start = *Kiln::ThreadTime::ProcessorSeconds();
    volatile unsigned sink = 0;
    double now = start;
    while (now - start < seconds) {
        for (int i = 0; i < 10000; ++i) {
            sink = sink + static_cast<unsigned>(i);
        }
        now = *Kiln::ThreadTime::ProcessorSeconds();
    }
    return now - start;
}

TEST(ThreadTime, GrowsWithTheThreadsOwnWork) {
    const auto before = Kiln::ThreadTime::ProcessorSeconds();
    ASSERT_TRUE(before.has_value()) << "a native build can always read its thread's processor time";
    EXPECT_GE(SpinFor(0.02), 0.02);
    EXPECT_GE(*Kiln::ThreadTime::ProcessorSeconds(), *before + 0.02);
}

// What the measure is for: another thread's work (a compiler thread's, say) is not the caller's.
TEST(ThreadTime, LeavesOutWhatOtherThreadsDo) {
    const double before = *Kiln::ThreadTime::ProcessorSeconds();
    double workerUsed = 0;
    std::thread worker([&] { workerUsed = SpinFor(0.1); });
    worker.join();
    const double callerUsed = *Kiln::ThreadTime::ProcessorSeconds() - before;
    EXPECT_GE(workerUsed, 0.1);
    EXPECT_LT(callerUsed, workerUsed / 4);
}

} // namespace
