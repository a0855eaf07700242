/*
 * Pins down the order of work inside one engine frame and the number of physics steps that frames
 * of different length produce. A probe component writes a word to a shared journal from each hook,
 * timer, routine and tween, and the test compares the journal with the expected order. The other
 * tests only count steps.
 */
#include "runtime/Behaviour.hpp"
#include "runtime/Engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Must point to a live list whenever a probe's hook can run.
std::vector<std::string>* journal = nullptr;

class Probe : public Kiln::Behaviour {
public:
    void OnFirstFrame() override {
        Note("first");
        ScheduleRepeating("Tick", 0, 0, [this] { Note("timed"); });
        StartRoutine(Loop());
        // The tween lasts 10 seconds, so it is still running in the frame that is checked.
        Systems<Kiln::TweenSystem>().Float(&Object(), 0, 1, 10, [this](float) { Note("tween"); });
    }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnAfterFrame() override { Note("after"); }
    void OnDestroy() override { Note("destroy"); }

private:
    Kiln::Routine Loop() {
        for (;;) {
            co_await Kiln::WaitFrame{};
            Note("routine");
        }
    }
    void Note(const char* step) { journal->push_back(step); }
};

TEST(FrameOrder, OneFrameRunsItsStepsInTheDocumentedOrder) {
    std::vector<std::string> steps;
    journal = &steps;
    {
        // The engine lives in an inner block so that it is gone before the journal pointer is
        // reset.
        Kiln::EngineSetup setup;
        setup.seed = 1;
        Kiln::Engine engine(std::move(setup));
        auto& probe = engine.World().CreateObject("probe").AddComponent<Probe>();
        engine.RunFrames(1); // first-frame steps; 1/60 s is not yet a physics step
        steps.clear();
        // A physics step is 1/50 s. One frame gives 0.0167 s, which is too little; two give 0.0333
        // s, enough for one step.
        engine.RunFrames(1); // 2/60 s: one physics step is due
        EXPECT_EQ(steps,
                  (std::vector<std::string>{"physics", "frame", "timed", "routine", "tween", "after"}));
        steps.clear();
        engine.World().Destroy(probe.Object());
        engine.RunFrames(1);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), "destroy");
    }
    journal = nullptr;
}

TEST(FrameOrder, HeadlessFramesGiveFiftyPhysicsStepsPerSimulatedSecond) {
    struct Counter : Kiln::Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    Kiln::Engine engine;
    auto& counter = engine.World().CreateObject("counter").AddComponent<Counter>();
    engine.RunSeconds(10);
    EXPECT_EQ(engine.World().Time().frame, 600u);
    EXPECT_EQ(counter.steps, 500);
}

TEST(FrameOrder, AStallRunsAtMostFiveCatchUpSteps) {
    struct Counter : Kiln::Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    Kiln::Engine engine;
    auto& counter = engine.World().CreateObject("counter").AddComponent<Counter>();
    // Two seconds would hold 100 steps of 0.02 s, but one frame runs no more than five.
    engine.Frame(2.0f);
    EXPECT_EQ(counter.steps, 5);
    // One step's worth of time gives exactly one step. A backlog would have shown up here as
    // several.
    engine.Frame(1.0f / 50.0f);
    EXPECT_EQ(counter.steps, 6) << "the stalled time is dropped, not carried";
}

} // namespace
