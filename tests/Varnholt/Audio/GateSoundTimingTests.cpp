// The game's sound heard against the game's own clock: the runner runs into a real gate, the game
// announces it, and the headless mixer's output is measured around that simulated moment.
#include "Varnholt/Gameplay/RunnerTestWorld.hpp"

#include "Varnholt/Audio/GameSounds.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "audio/AudioLevel.hpp"
#include "audio/HeadlessAudioDevice.hpp"
#include "physics/BoxCollider.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

using RunnerTesting::RunnerTestWorld;
using Varnholt::Definitions::MultiplierType;

namespace {

// Every announcement with the simulated time it came at: the run as the game saw it.
struct EventTrace : Varnholt::Events::GameEventListener {
    explicit EventTrace(const Kiln::World& w) : world(w) {}
    void OnGate(MultiplierType type, int value, int before, int after) override {
        gateTime = world.Time().time;
        lines.push_back(
            fmt::format("{:.4f} gate {} {} {}->{}", gateTime, static_cast<int>(type), value, before, after));
    }
    void OnGateRefused(MultiplierType type, int value) override {
        lines.push_back(
            fmt::format("{:.4f} refused {} {}", world.Time().time, static_cast<int>(type), value));
    }

    const Kiln::World& world;
    double gateTime = -1;
    std::vector<std::string> lines;
};

struct RunResult {
    std::vector<float> audio;
    double gateTime;
    std::vector<std::string> trace;
    std::uint64_t nextWorldDraw;
    float runnerZ;
    int teeth;
};

// The runner with four teeth runs into a "x3" gate six metres ahead; audio is mixed at the start of each
// frame, as the program does, for two simulated seconds.
RunResult RunIntoGate(bool soundOn) {
    RunnerTestWorld runner;
    runner.store.SetInt("sound", soundOn ? 1 : 0);
    Varnholt::Events::GameEvents hub(runner.world);
    Kiln::Mixer mixer;
    Kiln::HeadlessAudioDevice device(mixer);
    Varnholt::Audio::GameSounds sounds(mixer, runner.store);
    EventTrace trace(runner.world);
    hub.Subscribe(trace);
    hub.Subscribe(sounds);
    runner.Stack().ChangeCount(4);

    runner.world.BeginBatch();
    Kiln::SceneObject& gate = runner.world.CreateObject("Gate");
    gate.Transform().SetPosition({0, 0, 6});
    auto& volume = gate.AddComponent<Kiln::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {4, 4, 1};
    auto& multiplier = gate.AddComponent<Varnholt::Gameplay::Multiplier>();
    multiplier.type = MultiplierType::Multiply;
    multiplier.value = 3;
    runner.world.EndBatch();

    auto frame = [&] {
        device.Update(RunnerTestWorld::FrameTime);
        runner.Step();
    };
    runner.Queue(Kiln::InputEventKind::PointerDown, {500, 500});
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    return {device.Recording(),
            trace.gateTime,
            trace.lines,
            runner.world.Random().NextU64(),
            runner.player->Transform().Position().z,
            runner.Stack().Count()};
}

TEST(GateSoundTiming, AGatePassedAtAKnownTimeSoundsInTheNext100MsAndNotBefore) {
    const RunResult run = RunIntoGate(true);
    ASSERT_EQ(run.teeth, 12);
    ASSERT_GT(run.gateTime, 0.5); // six metres at eight metres a second, after the press frame
    ASSERT_LT(run.gateTime, 1.2);
    const std::size_t gateSample =
        static_cast<std::size_t>(Kiln::AudioFrames(run.gateTime)) * Kiln::AudioChannels;
    const std::span<const float> audio(run.audio);
    EXPECT_EQ(Kiln::AudioLevel::Measure(audio.first(gateSample)).peak, 0.0f);
    EXPECT_NE(audio[gateSample + 2 * 48], 0.0f); // within the first millisecond
    const std::size_t window = static_cast<std::size_t>(Kiln::AudioFrames(0.1)) * Kiln::AudioChannels;
    EXPECT_GT(Kiln::AudioLevel::Measure(audio.subspan(gateSample, window)).rms, 0.05f);
}

TEST(GateSoundTiming, SoundOffIsSilentAndTheRunIsTheSameAsWithSoundOn) {
    const RunResult on = RunIntoGate(true);
    const RunResult off = RunIntoGate(false);
    EXPECT_EQ(Kiln::AudioLevel::Measure(off.audio).peak, 0.0f);
    EXPECT_EQ(off.audio.size(), on.audio.size());
    EXPECT_EQ(off.trace, on.trace);
    EXPECT_EQ(off.nextWorldDraw, on.nextWorldDraw);
    EXPECT_EQ(off.runnerZ, on.runnerZ);
    ASSERT_EQ(on.trace.size(), 1u);
}

} // namespace
