/*
 * Checks Stopwatch against a clock that the tests move by hand, so elapsed times are known in
 * advance and no test has to wait. Each watch is built on the fixture's clock, which is then
 * advanced or set before the elapsed time is read. The cases cover running, stopping, restarting,
 * assignment and two watches on one clock.
 */
#include "core/SteppedClock.hpp"
#include "core/Stopwatch.hpp"

#include <gtest/gtest.h>

namespace Kiln {
namespace {

class StopwatchTest : public testing::Test {
protected:
    // Starts away from zero, so a watch that returned the clock's time instead of a difference
    // would fail.
    SteppedClock clock{100.0};
};

TEST_F(StopwatchTest, StartsAtZeroOnConstruction) {
    const Stopwatch watch(clock);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 0.0);
    clock.Advance(1.5);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 1.5);
}

TEST_F(StopwatchTest, ReadsTheClockAtEveryCall) {
    const Stopwatch watch(clock);
    for (int frame = 1; frame <= 60; ++frame) {
        clock.Advance(1.0 / 60);
    }
    // Sixty additions of 1/60 gather rounding errors, so this check needs a tolerance.
    EXPECT_NEAR(watch.Elapsed(), 1.0, 1e-12);
    clock.Set(142.25);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 42.25);
}

TEST_F(StopwatchTest, RestartCountsFromNow) {
    Stopwatch watch(clock);
    clock.Advance(3);
    watch.Restart();
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 0.0);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 0.25);
}

TEST_F(StopwatchTest, AStoppedStopwatchKeepsTheTimeOfTheStop) {
    Stopwatch watch(clock);
    EXPECT_TRUE(watch.IsRunning());
    clock.Advance(2.5);
    watch.Stop();
    EXPECT_FALSE(watch.IsRunning());
    clock.Advance(5);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 2.5);
    watch.Stop(); // a second stop does not move the stopping time
    clock.Advance(1);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 2.5);
}

TEST_F(StopwatchTest, RestartRunsAStoppedStopwatchFromZero) {
    Stopwatch watch(clock);
    clock.Advance(1);
    watch.Stop();
    clock.Advance(4);
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 0.0);
    clock.Advance(0.75);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), 0.75);
}

TEST_F(StopwatchTest, AssigningANewStopwatchStartsOver) {
    Stopwatch timer(clock);
    clock.Advance(5);
    timer = Stopwatch(clock);
    clock.Advance(2);
    EXPECT_DOUBLE_EQ(timer.Elapsed(), 2.0);
}

TEST_F(StopwatchTest, WatchesOnOneClockRunIndependently) {
    const Stopwatch first(clock);
    clock.Advance(1);
    Stopwatch second(clock);
    clock.Advance(1);
    second.Restart();
    clock.Advance(0.5);
    EXPECT_DOUBLE_EQ(first.Elapsed(), 2.5);
    // The second watch restarted at 102 and the clock now reads 102.5; the first still counts from
    // 100.
    EXPECT_DOUBLE_EQ(second.Elapsed(), 0.5);
}

} // namespace
} // namespace Kiln
