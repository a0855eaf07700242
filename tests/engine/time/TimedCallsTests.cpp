/*
 * Checks delayed and repeating calls that belong to an owner and a name, with a world clock moved
 * by hand. Each simulated frame advances the time by 1/60 s, runs the calls that are due and then
 * flushes destroyed objects. The callbacks mostly count their runs, and the tests compare those
 * counts with the time that has passed.
 */
#include "time/TimedCalls.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Owner : Kiln::Component {};

class TimedCallsTest : public ::testing::Test {
protected:
    // Frames of exactly 1/60 s, as headless runs step them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Time().time += 1.0 / 60.0;
            ++world.Time().frame;
            calls.Update();
            world.FlushDestroyed();
        }
    }

    Kiln::World world{1};
    Kiln::TimedCalls calls{world};
    Owner& a = world.CreateObject("a").AddComponent<Owner>();
    Owner& b = world.CreateObject("b").AddComponent<Owner>();
};

TEST_F(TimedCallsTest, OnceAfterADelay) {
    int runs = 0;
    calls.Schedule(a, "Ping", 0.25f, [&] { ++runs; });
    EXPECT_TRUE(calls.IsPending(a, "Ping"));
    Frames(14); // 0.2333 s
    EXPECT_EQ(runs, 0);
    Frames(1); // 0.25 s
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(calls.IsPending(a, "Ping"));
    Frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimedCallsTest, RepeatingRunsEveryIntervalIncludingSeveralTimesInOneFrame) {
    int runs = 0;
    calls.ScheduleRepeating(a, "Tick", 0.1f, 0.005f, [&] { ++runs; });
    Frames(6); // 0.1 s: the first call
    EXPECT_EQ(runs, 1);
    Frames(6); // 0.2 s: 20 more at 5 ms
    // The interval is shorter than a frame of 16.7 ms, so about three calls fall due in each. The
    // first call and 0.1 / 0.005 = 20 more make 21, with one to spare for rounding at the last
    // boundary.
    EXPECT_NEAR(runs, 21, 1);
}

TEST_F(TimedCallsTest, CancelByNameTouchesOnlyThatOwner) {
    int aRuns = 0, bRuns = 0;
    calls.ScheduleRepeating(a, "Step", 0, 0.05f, [&] { ++aRuns; });
    calls.ScheduleRepeating(b, "Step", 0, 0.05f, [&] { ++bRuns; });
    Frames(1);
    // Both owners use the same name, so this fails if calls are looked up by name alone.
    calls.Cancel(a, "Step");
    Frames(30);
    EXPECT_EQ(aRuns, 1);
    EXPECT_GT(bRuns, 5);
    EXPECT_FALSE(calls.IsPending(a, "Step"));
    EXPECT_TRUE(calls.IsPending(b, "Step"));
}

TEST_F(TimedCallsTest, DestroyingTheOwnerCancelsItsCalls) {
    int runs = 0;
    calls.Schedule(a, "Later", 0.5f, [&] { ++runs; });
    // The object is flushed at the end of the first frame, long before the call is due at 0.5 s.
    // Neither it nor the reference may be used after that.
    world.Destroy(a.Object());
    Frames(60);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(calls.Count(), 0u);
}

TEST_F(TimedCallsTest, OddIntervalsNeverHangTheLoop) {
    // Zero, negative and NaN intervals never move the due time forward, so a loop that catches up
    // with the clock would not end on them.
    const float odd[] = {std::numeric_limits<float>::infinity(), 0.0f, -1.0f, std::nanf("")};
    const int expected[] = {1, 10, 10, 10}; // infinite: once; the rest: once per frame
    for (int i = 0; i < 4; ++i) {
        int runs = 0;
        calls.ScheduleRepeating(a, "Odd", 0, odd[i], [&] { ++runs; });
        Frames(10);
        EXPECT_EQ(runs, expected[i]) << "interval " << odd[i];
        // The callback refers to this round's counter, so it must be cancelled before the counter
        // goes out of scope. It also frees the name for the next interval.
        calls.Cancel(a, "Odd");
        Frames(1);
    }
}

TEST_F(TimedCallsTest, ACallMayRescheduleAndCancelItself) {
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 3) {
            calls.Schedule(a, "Again", 0.1f, again);
        }
    };
    calls.Schedule(a, "Again", 0.1f, again);
    // Cancels its own call while that call is running. The interval of 0.01 s is shorter than a
    // frame, so a second run may already be due in the same update.
    calls.ScheduleRepeating(b, "Self", 0, 0.01f, [&] { calls.Cancel(b, "Self"); });
    Frames(60);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(calls.IsPending(b));
}

} // namespace
