/*
 * Announces game events on a world and compares the JSON lines a trace writes for them, one object
 * to a line. The fixture subscribes the trace once; from then on it hears what is announced on
 * that world and stamps it with the time of the clock the test advances. The last test checks that
 * clock by itself over a long run.
 */
#include "Varnholt/Play/RunClock.hpp"
#include "Varnholt/Tools/Trace.hpp"

#include "Varnholt/Events/GameEvents.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace Varnholt::Tools {
namespace {

using Varnholt::Definitions::MultiplierType;
using Varnholt::Events::GameEventListener;
using Varnholt::Events::GameEvents;
using Varnholt::Events::ObjectiveKind;
using Varnholt::Events::ObjectiveResult;

class TraceTest : public testing::Test {
protected:
    // The members below are all built before this body runs, so the trace is ready to be
    // subscribed.
    TraceTest() { events.Subscribe(trace); }

    // Goes through the world rather than calling the trace, so the tests cover the subscription as
    // well.
    void Announce(auto&& fn) { GameEvents::Announce(world, fn); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance();
        }
    }

    // The order of declaration matters: events is built from world, and trace from out and clock.
    // Destruction runs the other way, so the trace goes before the stream and clock it was given.
    Kiln::World world{1};
    GameEvents events{world};
    Play::RunClock clock;
    std::ostringstream out;
    Trace trace{out, clock};
};

TEST_F(TraceTest, WritesEveryEventWithItsNamesAndFieldsInOrder) {
    // One frame is a sixtieth of a second, written as 0.017; the 59 frames further down bring the
    // clock to 60 frames, written as 1.0.
    Frames(1);
    Announce([](GameEventListener& l) { l.OnLevelStart(3, 2); });
    Frames(59);
    Announce([](GameEventListener& l) { l.OnGate(MultiplierType::Substract, 4, 10, 6); });
    Announce([](GameEventListener& l) { l.OnGateRefused(MultiplierType::Divide, 2); });
    Frames(60);
    Announce([](GameEventListener& l) { l.OnObjectiveStart(ObjectiveKind::Gift, 7, 6); });
    Announce([](GameEventListener& l) { l.OnObjectiveEnd(ObjectiveResult::Fail, 0); });
    Announce([](GameEventListener& l) { l.OnCoin(41); });
    Announce([](GameEventListener& l) { l.OnObjectiveStart(ObjectiveKind::Finish, 0, 9); });
    Announce([](GameEventListener& l) { l.OnObjectiveEnd(ObjectiveResult::Pass, 0); });
    Announce([](GameEventListener& l) { l.OnLevelComplete(3, 2, 41); });
    Announce([](GameEventListener& l) { l.OnLevelFail(4, 1); });
    EXPECT_EQ(out.str(),
              R"({"t":0.017,"event":"level_start","level":3,"attempt":2}
{"t":1.0,"event":"gate","type":"Substract","value":4,"before":10,"after":6}
{"t":1.0,"event":"gate_refused","type":"Divide","value":2}
{"t":2.0,"event":"objective_start","kind":"gift","value":7,"teeth":6}
{"t":2.0,"event":"objective_end","result":"fail","teeth":0}
{"t":2.0,"event":"coin","total":41}
{"t":2.0,"event":"objective_start","kind":"finish","value":0,"teeth":9}
{"t":2.0,"event":"objective_end","result":"pass","teeth":0}
{"t":2.0,"event":"level_complete","level":3,"attempt":2,"coins":41}
{"t":2.0,"event":"level_fail","level":4,"attempt":1}
)");
}

TEST_F(TraceTest, GateTypesUseTheEnumerationsNames) {
    for (MultiplierType type :
         {MultiplierType::Sum, MultiplierType::Substract, MultiplierType::Multiply, MultiplierType::Divide}) {
        Announce([&](GameEventListener& l) { l.OnGate(type, 1, 1, 1); });
    }
    const std::string text = out.str();
    // The quotes are part of the search, so a name inside a longer word does not match.
    for (const char* name : {"\"Sum\"", "\"Substract\"", "\"Multiply\"", "\"Divide\""}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
}

TEST(RunClock, CountsFramesOfASixtiethNeverDrifting) {
    Play::RunClock clock;
    double previous = clock.Seconds();
    // 600000 frames at 60 a second make 10000 s. Summing rounded sixtieths could drift, which the
    // exact comparison after the loop would catch.
    for (int i = 0; i < 600000; ++i) {
        clock.Advance();
        ASSERT_GT(clock.Seconds(), previous);
        previous = clock.Seconds();
    }
    EXPECT_EQ(clock.Seconds(), 10000.0);
}

} // namespace
} // namespace Varnholt::Tools
