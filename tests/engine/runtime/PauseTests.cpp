/*
 * Checks that pausing stops the engine's clock and time-driven work while input still reaches the
 * UI, and that pause listeners are told of changes. One component counts frames, physics steps,
 * timer calls, routine turns and tween updates, so its counts can be compared before and after a
 * paused stretch. The last test covers replacing the haptics system and returning to the silent
 * one.
 */
#include "runtime/Behaviour.hpp"
#include "runtime/Engine.hpp"
#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts every kind of time-driven work, so that a paused frame shows as no count moving.
class Ticker : public Kiln::Behaviour {
public:
    int frames = 0, steps = 0, timed = 0, routine = 0, tweened = 0;

    void OnFirstFrame() override {
        ScheduleRepeating("Tick", 0, 0, [this] { ++timed; });
        StartRoutine(Loop());
        // At 100 seconds the tween outlasts the test, so its count cannot stand still merely
        // because it has finished.
        Systems<Kiln::TweenSystem>().Float(&Object(), 0, 1, 100, [this](float) { ++tweened; });
    }
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++steps; }

    // The resume test reads the frame count at index 0, so frames must stay first.
    std::vector<int> Counts() const { return {frames, steps, timed, routine, tweened}; }

private:
    Kiln::Routine Loop() {
        for (;;) {
            co_await Kiln::WaitFrame{};
            ++routine;
        }
    }
};

Kiln::Button& AddResumeButton(Kiln::Engine& engine) {
    Kiln::SceneObject& canvas = engine.World().CreateObject("Canvas");
    canvas.AddComponent<Kiln::Canvas>();
    Kiln::SceneObject& object = engine.World().CreateObject("Resume", &canvas.Transform());
    auto& rect = object.AddComponent<Kiln::RectTransform>();
    // Centred at (540, 960), the button covers 390 to 690 across and 810 to 1110 down, so the
    // press in the test below hits it.
    rect.SetSizeDelta({300, 300}); // centred on the 1080 x 1920 headless screen
    object.AddComponent<Kiln::Image>();
    return object.AddComponent<Kiln::Button>();
}

TEST(Pause, APausedEngineRunsNoTimeDrivenWorkAndResumesWhereItStopped) {
    Kiln::Engine engine;
    auto& ticker = engine.World().CreateObject("ticker").AddComponent<Ticker>();
    engine.RunFrames(30);
    const std::vector<int> before = ticker.Counts();
    const double timeBefore = engine.World().Time().time;
    const auto frameBefore = engine.World().Time().frame;
    // A counter still at zero would make the comparison after the pause pass without proving
    // anything.
    for (int n : before) {
        ASSERT_GT(n, 0);
    }

    engine.Pause().Pause();
    engine.RunFrames(120);
    EXPECT_EQ(ticker.Counts(), before);
    EXPECT_EQ(engine.World().Time().time, timeBefore);
    EXPECT_EQ(engine.World().Time().frame, frameBefore);

    engine.Pause().Resume();
    engine.RunFrames(30);
    // Thirty frames before the pause and thirty after it make twice the first count; the 120
    // paused frames add nothing.
    EXPECT_EQ(ticker.frames, 2 * before[0]);
    EXPECT_NEAR(engine.World().Time().time, 2 * timeBefore, 1e-6);
}

TEST(Pause, TheUiStillTakesPressesWhilePaused) {
    Kiln::Engine engine;
    Kiln::Button& resume = AddResumeButton(engine);
    resume.AddClickListener([&engine] { engine.Pause().Resume(); });
    engine.RunFrames(1);
    engine.Pause().Pause();
    const Kiln::Vec2 centre{540, 960};
    // Press and release arrive in separate frames, both while paused. Only the click listener
    // calls Resume, so the final check also proves that the click got through.
    engine.Input().Queue({Kiln::InputEventKind::PointerDown, 0, centre});
    engine.RunFrames(1);
    engine.Input().Queue({Kiln::InputEventKind::PointerUp, 0, centre});
    engine.RunFrames(1);
    EXPECT_FALSE(engine.Pause().Paused());
}

TEST(Pause, ListenersHearEachChangeOnceAndMayLeaveWhileTold) {
    Kiln::PauseControl pause;
    std::vector<bool> heard;
    // The listener needs its own handle, which Subscribe returns only after the lambda has been
    // built. Capturing the variable by reference lets the listener read the value assigned later.
    int handle = 0;
    handle = pause.Subscribe([&](bool paused) {
        heard.push_back(paused);
        if (!paused) {
            pause.Unsubscribe(handle);
        }
    });
    pause.Pause();
    pause.Pause(); // no change, no call
    // This call tells the listener about the resume, and the listener removes itself while it is
    // being called.
    pause.Toggle();
    pause.Pause(); // unsubscribed by now
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(Pause, TheEngineAlwaysHasAHapticsSystem) {
    Kiln::Engine engine;
    struct Counting : Kiln::Haptics {
        // The counter lives outside the object, so it can still be read after the engine has let
        // go of this system.
        int* calls;
        explicit Counting(int* c) : calls(c) {}
        void Vibrate(std::span<const int>) override { ++*calls; }
    };
    const int pattern[] = {30};
    ASSERT_NE(engine.World().System<Kiln::Haptics>(), nullptr);
    engine.World().System<Kiln::Haptics>()->Vibrate(pattern); // the silent default
    int calls = 0;
    engine.SetHaptics(std::make_unique<Counting>(&calls));
    engine.World().System<Kiln::Haptics>()->Vibrate(pattern);
    // Passing null brings back a silent system and does not leave the slot empty: the next call
    // still has an object to go to, and the count stays at 1.
    engine.SetHaptics(nullptr);
    engine.World().System<Kiln::Haptics>()->Vibrate(pattern);
    EXPECT_EQ(calls, 1);
}

} // namespace
