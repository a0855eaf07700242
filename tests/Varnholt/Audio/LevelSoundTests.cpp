// A shipped level played with sound: the steered runner plays the game's own content while the game's
// sounds follow its events on a headless mixer, in step with simulated time. This is what a designer
// hears from a rendered run: no sample reaches full scale, the eating never falls silent for long, and
// the run is the same with sound on or off.
#include "Varnholt/Content/ContentTestEngine.hpp"

#include "Varnholt/Audio/GameSounds.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "audio/AudioLevel.hpp"
#include "audio/HeadlessAudioDevice.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Varnholt::Definitions::MultiplierType;
using Varnholt::Events::ObjectiveKind;
using Varnholt::Events::ObjectiveResult;

// From the first removed part or burst tooth after the teeth bite to the last one before they bite
// again or the objective ends: the stretch in which the teeth eat. Their flights (a gift box sends them
// once more at what it held) and the finish's closing wait are quiet by design.
struct EatingSpan {
    double first = -1;
    double last = -1;
};

// Stands between the game's events and its sounds: before each event it mixes the audio up to the
// event's simulated time, so the sound starts where the program would start it. It also keeps the trace
// of the run and when each objective's eating went on.
class TimedSoundFeed final : public Varnholt::Events::GameEventListener {
public:
    TimedSoundFeed(const Kiln::World& world, Kiln::HeadlessAudioDevice& device,
                   Varnholt::Audio::GameSounds& sounds)
        : _world(world), _device(device), _sounds(sounds) {}

    void OnLevelStart(int level, int attempt) override {
        Note(fmt::format("start {} {}", level, attempt));
        _sounds.OnLevelStart(level, attempt);
    }
    void OnGate(MultiplierType type, int value, int before, int after) override {
        Note(fmt::format("gate {} {} {} {}", static_cast<int>(type), value, before, after));
        _sounds.OnGate(type, value, before, after);
    }
    void OnGateRefused(MultiplierType type, int value) override {
        Note(fmt::format("refused {} {}", static_cast<int>(type), value));
        _sounds.OnGateRefused(type, value);
    }
    void OnObjectiveStart(ObjectiveKind kind, int value, int teeth) override {
        Note(fmt::format("objective {} {} {}", Varnholt::Events::ToString(kind), value, teeth));
        eating.push_back({});
        _sounds.OnObjectiveStart(kind, value, teeth);
    }
    void OnObjectiveEnd(ObjectiveResult result, int teeth) override {
        Note(fmt::format("objective end {} {}", Varnholt::Events::ToString(result), teeth));
        _sounds.OnObjectiveEnd(result, teeth);
    }
    void OnCoin(int total) override {
        Note(fmt::format("coin {}", total));
        _sounds.OnCoin(total);
    }
    void OnLevelComplete(int level, int attempt, int coins) override {
        Note(fmt::format("complete {} {} {}", level, attempt, coins));
        _sounds.OnLevelComplete(level, attempt, coins);
    }
    void OnLevelFail(int level, int attempt) override {
        Note(fmt::format("fail {} {}", level, attempt));
        _sounds.OnLevelFail(level, attempt);
    }
    void OnToothBite() override {
        Note("bite");
        if (!eating.empty() && eating.back().first >= 0) {
            eating.push_back({});
        }
        _sounds.OnToothBite();
    }
    void OnPartRemoved() override {
        Note("part");
        Eat();
        _sounds.OnPartRemoved();
    }
    void OnToothBurst() override {
        Note("burst");
        Eat();
        _sounds.OnToothBurst();
    }
    void OnButtonTap() override {
        Note("tap");
        _sounds.OnButtonTap();
    }

    std::vector<std::string> trace;
    std::vector<EatingSpan> eating;

private:
    void Eat() {
        if (!eating.empty()) {
            EatingSpan& span = eating.back();
            span.first = span.first < 0 ? _world.Time().time : span.first;
            span.last = _world.Time().time;
        }
    }
    void Note(const std::string& line) {
        _device.RenderUntil(_world.Time().time);
        trace.push_back(fmt::format("{:.4f} {}", _world.Time().time, line));
    }

    const Kiln::World& _world;
    Kiln::HeadlessAudioDevice& _device;
    Varnholt::Audio::GameSounds& _sounds;
};

struct LevelRun {
    ContentTesting::RunResult result;
    std::vector<std::string> trace;
    std::vector<EatingSpan> eating;
    std::vector<float> audio;
    std::uint64_t nextWorldDraw = 0;
    int coins = 0;
};

LevelRun PlayWithSound(int level, bool soundOn) {
    ContentTesting::ContentTestEngine game;
    game.engine.Store().SetInt("sound", soundOn ? 1 : 0);
    Varnholt::Events::GameEvents hub(game.engine.World());
    Kiln::Mixer mixer;
    Kiln::HeadlessAudioDevice device(mixer);
    Varnholt::Audio::GameSounds sounds(mixer, game.engine.Store());
    TimedSoundFeed feed(game.engine.World(), device, sounds);
    hub.Subscribe(feed);
    LevelRun run;
    run.result = game.PlayLevel(level, Varnholt::Tools::BotKind::Careful);
    device.RenderUntil(game.engine.World().Time().time + 1.0); // let the last sound ring out
    run.trace = feed.trace;
    run.eating = feed.eating;
    run.audio = device.Recording();
    run.nextWorldDraw = game.engine.Random().NextU64();
    run.coins = game.engine.Store().GetInt("coin", 0);
    return run;
}

// Parts of a slowly eaten box come a third of a second apart: a rhythm, not a silence.
constexpr double LongSilence = 0.5;

// The longest stretch, in seconds, in which no sample of either side reaches the threshold.
double LongestQuiet(std::span<const float> interleaved, float threshold) {
    std::size_t longest = 0;
    std::size_t current = 0;
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += Kiln::AudioChannels) {
        const bool quiet = std::abs(interleaved[i]) < threshold && std::abs(interleaved[i + 1]) < threshold;
        current = quiet ? current + 1 : 0;
        longest = std::max(longest, current);
    }
    return static_cast<double>(longest) / Kiln::AudioSampleRate;
}

std::span<const float> Between(const std::vector<float>& audio, double from, double to) {
    const auto first = static_cast<std::size_t>(Kiln::AudioFrames(from)) * Kiln::AudioChannels;
    const auto last =
        std::min(audio.size(), static_cast<std::size_t>(Kiln::AudioFrames(to)) * Kiln::AudioChannels);
    return std::span<const float>(audio).subspan(first, last > first ? last - first : 0);
}

int ShippedLevelCount() {
    ContentTesting::ContentTestEngine game;
    game.LoadGame();
    game.engine.RunFrames(1);
    return static_cast<int>(Varnholt::Manager::GameManager::Instance()->levels.size());
}

TEST(LevelSound, NoShippedLevelClipsAndNoEatingFallsSilentForLong) {
    const int levels = ShippedLevelCount();
    ASSERT_GT(levels, 0);
    for (int levelNumber = 1; levelNumber <= levels; ++levelNumber) {
        SCOPED_TRACE(fmt::format("level {}", levelNumber));
        const LevelRun run = PlayWithSound(levelNumber, true);
        ASSERT_TRUE(run.result.completed) << run.result.log;
        const Kiln::AudioLevel level = Kiln::AudioLevel::Measure(run.audio);
        EXPECT_LT(level.peak, 1.0f);
        EXPECT_GT(level.rms, 0.005f);
        ASSERT_FALSE(run.eating.empty());
        double longestQuiet = 0;
        for (const EatingSpan& span : run.eating) {
            if (span.first < 0) {
                continue; // the teeth bit and the objective ended before anything was eaten
            }
            const double quiet = LongestQuiet(Between(run.audio, span.first, span.last), 1e-3f);
            EXPECT_LT(quiet, LongSilence)
                << fmt::format("eating from {:.2f} s to {:.2f} s", span.first, span.last);
            longestQuiet = std::max(longestQuiet, quiet);
        }
        std::printf(
            "level %d: %.1f s, %zu eating spans, peak %.3f, rms %.3f, longest quiet while eating %.0f ms\n",
            levelNumber,
            static_cast<double>(run.audio.size()) / (Kiln::AudioSampleRate * Kiln::AudioChannels),
            run.eating.size(), level.peak, level.rms, longestQuiet * 1000);
    }
}

TEST(LevelSound, TheRunIsTheSameWithSoundOnAndOffAndOffIsSilent) {
    const LevelRun on = PlayWithSound(1, true);
    const LevelRun off = PlayWithSound(1, false);
    EXPECT_EQ(off.trace, on.trace);
    EXPECT_EQ(off.nextWorldDraw, on.nextWorldDraw);
    EXPECT_EQ(off.coins, on.coins);
    EXPECT_EQ(off.result.log, on.result.log);
    EXPECT_EQ(Kiln::AudioLevel::Measure(off.audio).peak, 0.0f);
    EXPECT_GT(on.trace.size(), 10u);
}

} // namespace
