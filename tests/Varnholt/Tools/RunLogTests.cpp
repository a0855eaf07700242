/*
 * Walks a run log through two attempts at one level, moving the clock by hand between the calls,
 * and compares the whole text at the end. The log reads the same clock the test advances, so the
 * durations in the result lines come from counted frames, not from real time.
 */
#include "Varnholt/Play/RunClock.hpp"
#include "Varnholt/Tools/RunLog.hpp"

#include "Varnholt/Events/GameEvents.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace Varnholt::Tools {
namespace {

using Varnholt::Definitions::MultiplierType;
using Varnholt::Events::ObjectiveKind;
using Varnholt::Events::ObjectiveResult;

TEST(RunLog, TellsALevelAsItGoes) {
    Play::RunClock clock;
    std::ostringstream out;
    RunLog log(out, clock);
    // These 60 frames pass before the level starts and must not count: the first result is 150
    // frames at 60 a second, 2.50 s.
    for (int i = 0; i < 60; ++i) {
        clock.Advance();
    }
    log.OnLevelStart(2, 1);
    log.OnGate(MultiplierType::Sum, 5, 10, 15);
    log.OnGateRefused(MultiplierType::Multiply, 2);
    log.OnObjectiveStart(ObjectiveKind::Counted, 12, 15);
    log.OnObjectiveEnd(ObjectiveResult::Pass, 3);
    log.OnGate(MultiplierType::Divide, 2, 3, 1);
    log.OnObjectiveStart(ObjectiveKind::Gift, 4, 1);
    log.OnObjectiveEnd(ObjectiveResult::Fail, 0);
    for (int i = 0; i < 150; ++i) {
        clock.Advance();
    }
    log.OnLevelFail(2, 1);
    log.OnLevelStart(2, 2);
    // The finish line shows teeth and coins together, though the 37 coins arrive only with
    // OnLevelComplete.
    log.OnObjectiveStart(ObjectiveKind::Finish, 0, 20);
    log.OnObjectiveEnd(ObjectiveResult::Pass, 0);
    for (int i = 0; i < 30; ++i) {
        clock.Advance();
    }
    log.OnLevelComplete(2, 2, 37);
    EXPECT_EQ(out.str(), "Level 2, attempt 1\n"
                         "  gate +5: 10 -> 15\n"
                         "  gate x2: refused (lockout)\n"
                         "  objective 12: 15 -> 3, passed\n"
                         "  gate \u00F72: 3 -> 1\n"
                         "  gift 4: 1 -> 0, failed\n"
                         "  result: failed in 2.50 s\n"
                         "Level 2, attempt 2\n"
                         "  finish: 20 teeth, 37 coins\n"
                         "  result: completed in 0.50 s\n");
}

} // namespace
} // namespace Varnholt::Tools
