/*
 * Checks both clocks: the stepped one holds its time until Advance adds to it or Set replaces it,
 * while the wall clock runs by itself and may repeat a value but not step back.
 */
#include "core/SteppedClock.hpp"
#include "core/WallClock.hpp"

#include <gtest/gtest.h>

namespace Kiln {
namespace {

TEST(SteppedClock, MovesOnlyWhenTold) {
    SteppedClock clock;
    EXPECT_DOUBLE_EQ(clock.Now(), 0.0);
    EXPECT_DOUBLE_EQ(clock.Now(), 0.0);
    clock.Advance(0.02);
    clock.Advance(0.02);
    EXPECT_DOUBLE_EQ(clock.Now(), 0.04);
    clock.Set(7);
    EXPECT_DOUBLE_EQ(clock.Now(), 7.0);
    EXPECT_DOUBLE_EQ(SteppedClock(3).Now(), 3.0);
}

TEST(SteppedClock, WorksThroughTheClockInterface) {
    SteppedClock stepped;
    // Reading the time needs only a const Clock; moving it needs the stepped type.
    const Clock& clock = stepped;
    stepped.Advance(1.25);
    EXPECT_DOUBLE_EQ(clock.Now(), 1.25);
}

TEST(WallClock, CountsFromConstructionAndNeverGoesBack) {
    const WallClock clock;
    double previous = clock.Now();
    EXPECT_GE(previous, 0.0);
    EXPECT_LT(previous, 60.0); // counted from construction, not from boot
    for (int i = 0; i < 1000; ++i) {
        const double now = clock.Now();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

} // namespace
} // namespace Kiln
