// The frame driver on a host of the test's own: a stepped clock, fed requests, a sound device that
// counts the time it is fed, and a frame input that writes down the frames it is asked for.
#include "Varnholt/Play/FrameDriver.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Varnholt::Play {
namespace {

struct CountingDevice final : Kiln::AudioDevice {
    explicit CountingDevice(double& into) : fed(into) {}
    void Update(double deltaSeconds) override { fed += deltaSeconds; }
    std::string_view Name() const override { return "counting"; }
    double& fed;
};

class SteppedHost final : public Host {
public:
    float frameSeconds = 1.0f / 60.0f;
    bool active = true;
    bool escape = false;
    bool waitsTheTime = false; // a window sleeps in Wait (the next frame comes later); a page does not
    double soundFed = 0;
    int presented = 0;
    int waits = 0;

    std::unique_ptr<Kiln::KeyValueStore> OpenStore() override { return nullptr; }
    std::unique_ptr<Kiln::AudioDevice> OpenAudio(Kiln::Mixer&) override {
        return std::make_unique<CountingDevice>(soundFed);
    }
    void PollEvents(Kiln::Input&) override {}
    Kiln::Screen GameScreen() const override { return {}; }
    float BeginFrame() override { return _waited ? *std::exchange(_waited, std::nullopt) : frameSeconds; }
    bool TakePauseToggle() override { return std::exchange(escape, false); }
    bool Active() const override { return active; }
    void Wait(double seconds) override {
        ++waits;
        if (waitsTheTime) {
            _waited = static_cast<float>(seconds);
        }
    }
    void Present(Kiln::Engine&) override { ++presented; }
    void End(const std::string& error) override { ended.push_back(error); }
    std::vector<std::string> ended;

private:
    std::optional<float> _waited;
};

struct BadSettings {};

// Writes down every frame it is asked for; on its first it puts a finger down.
struct RecordingInput final : FrameInput {
    void AddInput(const FrameTick& tick, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out) override {
        if (ticks.empty()) {
            out.push_back({Kiln::InputEventKind::TouchDown, 0, {540, 400}});
        }
        ticks.push_back(tick);
        if (pauseAtFrame == tick.frame) {
            engine.Pause().Pause();
        }
        if (failAtFrame == tick.frame) { // as a reader of a bad configuration file would, in this frame
            engine.Configs().KeepFailure<BadSettings>(std::string(Failure));
        }
    }
    static constexpr std::string_view Failure = "Settings.json, field \"speed\": expected a number";
    std::vector<FrameTick> ticks;
    std::uint64_t pauseAtFrame = 0;
    std::uint64_t failAtFrame = 0;
};

struct Driven {
    explicit Driven(FrameDriver::Settings settings = {}) : driver(host, {}, settings) {
        driver.SetInput(&input);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            driver.Frame();
        }
    }
    double SimulatedTime() { return driver.Game().Engine().World().Time().time; }
    bool Paused() { return driver.Game().Engine().Pause().Paused(); }

    SteppedHost host;
    FrameDriver driver;
    RecordingInput input;
};

TEST(FrameDriver, PausedNoTimePassesAndNothingPlaysForTheFingerButTheSoundGoesOn) {
    Driven game;
    game.Frames(10);
    const double played = game.SimulatedTime();
    EXPECT_NEAR(played, 10.0 / 60.0, 1e-6);
    EXPECT_EQ(game.input.ticks.size(), 10u);

    game.host.escape = true;
    game.Frames(30);
    EXPECT_TRUE(game.Paused());
    EXPECT_EQ(game.SimulatedTime(), played);
    EXPECT_EQ(game.input.ticks.size(), 10u);
    EXPECT_EQ(game.driver.Clock().Frame(), 10u);
    EXPECT_NEAR(game.host.soundFed, 40.0 / 60.0, 1e-6); // the pause panel's buttons are heard
    EXPECT_EQ(game.host.presented, 40);

    game.host.escape = true;
    game.Frames(5);
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(game.input.ticks.size(), 15u);
}

TEST(FrameDriver, LeavingPausesOnceAndTheGameWaitsForTheResumeOnReturn) {
    Driven game;
    game.Frames(3);
    game.host.active = false;
    game.Frames(3);
    EXPECT_TRUE(game.Paused());
    game.host.active = true;
    game.Frames(3);
    EXPECT_TRUE(game.Paused());
    game.host.escape = true;
    game.Frames(3);
    EXPECT_FALSE(game.Paused()); // away all along does not pause again: only leaving does
    EXPECT_EQ(game.input.ticks.size(), 6u);
}

TEST(FrameDriver, TheFrameInputGoesInThroughTheEnginesInputAsAFingersWould) {
    Driven game;
    game.Frames(1);
    ASSERT_EQ(game.driver.Game().Engine().Input().TouchCount(), 1);
    EXPECT_EQ(game.driver.Game().Engine().Input().GetTouch(0).phase, Kiln::TouchPhase::Began);
    EXPECT_EQ(game.input.ticks[0].frame, 1u);
    EXPECT_NEAR(game.input.ticks[0].now, 1.0 / 60.0, 1e-6); // the time at the end of the frame
}

struct FixedCase {
    float hostSeconds;
    float timescale;
    int hostFrames;
    std::uint64_t engineFrames;
};

TEST(FrameDriver, FixedStepPlaysFramesOfExactlyASixtiethAsManyAsTheTimeOwedHolds) {
    const FixedCase cases[] = {
        {1.0f / 60.0f, 1, 12, 12}, // a headless run: one for one
        {1.0f / 30.0f, 1, 12, 24}, {0.1f, 1, 3, 18},
        {1.0f / 120.0f, 1, 12, 6}, // a fast display: every other frame plays one
        {1.0f / 60.0f, 3, 12, 36}, // a test's timescale
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hostSeconds << " s x" << c.timescale);
        Driven game({.timescale = c.timescale, .fixedStep = true, .frameCap = 0});
        game.host.frameSeconds = c.hostSeconds;
        game.Frames(c.hostFrames);
        EXPECT_EQ(game.driver.Clock().Frame(), c.engineFrames);
        for (const FrameTick& tick : game.input.ticks) {
            ASSERT_EQ(tick.seconds, FrameDriver::FixedStep);
        }
        EXPECT_EQ(game.driver.Played(), game.driver.Clock().Seconds());
        EXPECT_NEAR(game.SimulatedTime(), static_cast<double>(c.engineFrames) / 60.0, 1e-4);
    }
}

TEST(FrameDriver, ALongHostFrameIsPlayedInEqualStepsOfAtMostTheLongestStep) {
    const struct {
        float hostSeconds;
        std::size_t steps;
    } cases[] = {{1.0f / 60.0f, 1}, {FrameDriver::LongestStep, 1}, {0.05f, 2}, {0.1f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostSeconds);
        Driven game;
        game.host.frameSeconds = c.hostSeconds;
        game.driver.Frame();
        ASSERT_EQ(game.input.ticks.size(), c.steps);
        for (const FrameTick& tick : game.input.ticks) {
            EXPECT_LE(tick.seconds, FrameDriver::LongestStep + 1e-6f);
            EXPECT_FLOAT_EQ(tick.seconds * static_cast<float>(c.steps), c.hostSeconds);
        }
    }
}

TEST(FrameDriver, APauseFromInsideAFrameStopsTheRestOfIt) {
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed step" : "split");
        Driven game({.timescale = 1, .fixedStep = fixed, .frameCap = 0});
        game.host.frameSeconds = 0.1f;
        game.driver.Frame();
        game.input.pauseAtFrame = game.driver.Clock().Frame() + 2;
        game.driver.Frame();
        EXPECT_EQ(game.input.ticks.back().frame, game.input.pauseAtFrame);
        game.host.escape = true;
        const std::uint64_t before = game.driver.Clock().Frame();
        game.host.frameSeconds = 1.0f / 60.0f;
        game.driver.Frame();
        EXPECT_EQ(game.driver.Clock().Frame(), before + 1); // nothing of the cut frame is owed after
    }
}

// A configuration that fails to load ends the run where it failed, for any host: the host hears the
// error once, the rest of that frame is neither played nor shown, and no later frame runs.
TEST(FrameDriver, AFailedConfigurationEndsTheRunAtOnceAndTheHostHearsItOnce) {
    const struct {
        const char* name;
        FrameDriver::Settings settings;
        std::uint64_t failAtFrame; // 0: already failed when the first frame comes (while loading)
        int hostFrames;            // that ran, the last one cut short
    } cases[] = {{"split steps, 3 a host frame", {.timescale = 1, .fixedStep = false, .frameCap = 0}, 5, 2},
                 {"fixed steps, 6 a host frame", {.timescale = 1, .fixedStep = true, .frameCap = 0}, 5, 1},
                 {"before the first frame", {.timescale = 1, .fixedStep = true, .frameCap = 0}, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driven game(c.settings);
        game.host.frameSeconds = 0.1f; // several engine frames in each host frame
        game.input.failAtFrame = c.failAtFrame;
        if (c.failAtFrame == 0) {
            game.driver.Game().Engine().Configs().KeepFailure<BadSettings>(
                std::string(RecordingInput::Failure));
        }
        bool goesOn = true;
        int hostFrames = 0;
        for (; goesOn && hostFrames < 10; ++hostFrames) {
            goesOn = game.driver.Frame();
        }
        EXPECT_FALSE(goesOn);
        EXPECT_EQ(hostFrames, c.hostFrames);
        EXPECT_EQ(game.host.ended, std::vector<std::string>{std::string(RecordingInput::Failure)});
        EXPECT_EQ(game.driver.Failure(), std::optional<std::string>(RecordingInput::Failure));
        EXPECT_EQ(game.driver.Clock().Frame(), c.failAtFrame); // nothing after the failing engine frame
        EXPECT_EQ(game.host.presented, c.hostFrames - 1);

        EXPECT_FALSE(game.driver.Frame());
        EXPECT_EQ(game.host.ended.size(), 1u);
        EXPECT_EQ(game.driver.Clock().Frame(), c.failAtFrame);
        EXPECT_EQ(game.host.presented, c.hostFrames - 1);
    }
}

TEST(FrameDriver, TheFrameCapRunsAndShowsNoFrameSoonerThanItAllows) {
    for (const bool waitsTheTime : {false, true}) {
        SCOPED_TRACE(waitsTheTime ? "a window, which sleeps" : "a page, which comes back next frame");
        Driven game({.timescale = 1, .fixedStep = false, .frameCap = 30});
        game.host.waitsTheTime = waitsTheTime;
        game.host.frameSeconds = 1.0f / 120.0f;
        game.Frames(120);
        // The page's frames come every 1/120 s, so a second of them plays 30; the window's sleeps take
        // the rest of each 1/30 s, so each of its frames that runs follows one that waited.
        const int played = static_cast<int>(game.input.ticks.size());
        EXPECT_EQ(game.host.presented, played);
        EXPECT_EQ(played + game.host.waits, 120);
        EXPECT_EQ(played, waitsTheTime ? 60 : 30);
        for (std::size_t i = 1; i < game.input.ticks.size(); ++i) {
            EXPECT_NEAR(game.input.ticks[i].seconds, 1.0 / 30.0, 1e-5);
        }
    }
}

} // namespace
} // namespace Varnholt::Play
