/*
 * Feeds game events to a GameSounds object on a headless mixer and judges what comes out by the
 * recorded samples. SoundRig owns the store, mixer, device and sounds; a test announces events,
 * then steps frames, and the device's recording grows with each step. Alone renders a single
 * recipe on a mixer of its own, without GameSounds, and gives the reference that recordings are
 * compared with sample by sample. Such a comparison needs an event announced before the first
 * frame and the same number of frames on both sides. Where the exact mix is not the point, tests
 * measure peak and rms or count the active voices.
 */
#include "Varnholt/Audio/GameSounds.hpp"

#include "Varnholt/Audio/GameSoundRecipes.hpp"

#include "audio/AudioLevel.hpp"
#include "audio/HeadlessAudioDevice.hpp"
#include "audio/SoundSynth.hpp"
#include "storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using Varnholt::Audio::GameSound;
using Varnholt::Audio::GameSounds;
using Varnholt::Definitions::MultiplierType;

namespace {

constexpr double Frame = 1.0 / 60.0;

// The game's sounds on a headless mixer with an in-memory store, stepped in frames the way the program
// steps them (audio first, then the frame's events).
struct SoundRig {
    explicit SoundRig(const std::function<void(Kiln::MemoryStore&)>& prepare = {},
                      std::uint64_t seed = GameSounds::DefaultSeed) {
        // The store is filled before GameSounds is built, so that the sounds start with the stored
        // setting. A default-constructed function is empty and leaves the store untouched.
        if (prepare) {
            prepare(store);
        }
        sounds = std::make_unique<GameSounds>(mixer, store, seed);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            device.Update(Frame);
        }
    }
    // Samples are interleaved stereo, so a time in seconds becomes frames and then twice as many
    // samples. The span looks into the device's recording: take it after the last Frames call,
    // since a growing recording may move its samples.
    std::span<const float> From(double seconds) const {
        return std::span<const float>(device.Recording())
            .subspan(static_cast<std::size_t>(Kiln::AudioFrames(seconds) * 2));
    }

    Kiln::MemoryStore store;
    Kiln::Mixer mixer;
    Kiln::HeadlessAudioDevice device{mixer};
    // Held by pointer because it can only be built once the constructor body has prepared the
    // store. Declared last, it is destroyed before the mixer and store it was given.
    std::unique_ptr<GameSounds> sounds;
};

// What the mixer gives for one sound played alone at a pitch and gain: the reference for "this event
// played that sound".
std::vector<float> Alone(GameSound sound, float pitch = 1, float gain = 1, int frames = 40) {
    // A fresh mixer has no earlier voices, and going round GameSounds leaves out its pitch steps
    // and density gain; pitch and gain are just what the caller passes. The frame count must match
    // the rig's, because comparing the vectors compares their lengths too.
    Kiln::Mixer mixer;
    Kiln::HeadlessAudioDevice device(mixer);
    mixer.Play(mixer.AddSound(Kiln::SoundSynth::Render(Varnholt::Audio::GameSoundRecipes::For(sound))), gain,
               pitch);
    for (int i = 0; i < frames; ++i) {
        device.Update(Frame);
    }
    return device.Recording();
}

struct GateCase {
    int before;
    int after;
    GameSound expected;
};

class GateSoundChoice : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateSoundChoice, RisesForMoreTeethFallsForFewerAndTicksForTheSameCount) {
    const GateCase& c = GetParam();
    SoundRig rig;
    // Type and value stay the same for every row, even where they do not lead from before to
    // after: Sum 1 does not turn 4 into 12. The expected sound therefore follows from the two
    // counts alone.
    rig.sounds->OnGate(MultiplierType::Sum, 1, c.before, c.after);
    rig.Frames(40);
    EXPECT_EQ(rig.device.Recording(), Alone(c.expected));
}

// The rows include the edges at zero: 0 to 0 counts as no change, while 1 to 0 is still a loss and
// plays GateFewer.
INSTANTIATE_TEST_SUITE_P(Table, GateSoundChoice,
                         ::testing::Values(GateCase{4, 12, GameSound::GateMore},
                                           GateCase{12, 4, GameSound::GateFewer},
                                           GateCase{5, 5, GameSound::GateSame},
                                           GateCase{0, 0, GameSound::GateSame},
                                           GateCase{1, 0, GameSound::GateFewer}));

TEST(GameSounds, EachEventPlaysItsOwnSound) {
    struct Case {
        const char* name;
        std::function<void(GameSounds&)> announce;
        GameSound expected;
    };
    const Case cases[] = {
        {"complete", [](GameSounds& s) { s.OnLevelComplete(3, 1, 40); }, GameSound::LevelComplete},
        {"fail", [](GameSounds& s) { s.OnLevelFail(3, 2); }, GameSound::LevelFail},
        {"tap", [](GameSounds& s) { s.OnButtonTap(); }, GameSound::ButtonTap},
        {"coin", [](GameSounds& s) { s.OnCoin(12); }, GameSound::Coin},
    };
    for (const Case& c : cases) {
        // Each case gets a new rig, so its sound starts at the first sample and no earlier event
        // changes its gain or pitch.
        SoundRig rig;
        c.announce(*rig.sounds);
        rig.Frames(60);
        EXPECT_EQ(rig.device.Recording(), Alone(c.expected, 1, 1, 60)) << c.name;
    }
    // These events have no sound. The voices are counted without stepping a frame, so a voice
    // started by any of the four calls would still be there to see.
    SoundRig quiet;
    quiet.sounds->OnLevelStart(1, 1);
    quiet.sounds->OnGateRefused(MultiplierType::Sum, 2);
    quiet.sounds->OnObjectiveStart(Varnholt::Events::ObjectiveKind::Counted, 3, 10);
    quiet.sounds->OnObjectiveEnd(Varnholt::Events::ObjectiveResult::Pass, 7);
    EXPECT_EQ(quiet.mixer.ActiveVoices(), 0);
}

TEST(GameSounds, CoinsInQuickSuccessionClimbAndAPauseStartsLow) {
    SoundRig rig;
    rig.sounds->OnCoin(1);
    rig.Frames(6); // 0.1 s
    rig.sounds->OnCoin(2);
    rig.Frames(70);
    rig.sounds->OnCoin(3);
    rig.Frames(40);
    const std::vector<float> first = Alone(GameSound::Coin, 1, 1, 6);
    // 0.1 s after the first it is also a little quieter: two coins that close count as a dense stream.
    const float denser = static_cast<float>(1 / std::sqrt(1 + std::exp(-0.1 / GameSounds::DensityTime)));
    // The second coin is two semitones up, a pitch factor of 2^(2/12), about 1.12.
    const std::vector<float> second = Alone(GameSound::Coin, std::exp2(2.0f / 12), denser, 40);
    const std::vector<float> afterPause = Alone(GameSound::Coin, 1, 1, 40);
    const std::span<const float> all = rig.device.Recording();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));
    // The first coin ends at 0.21 s; the second, a step higher, still sounds on its own after that.
    const std::span<const float> late = rig.From(0.22);
    // Checks that the stretch is audible first, since the comparison after it would say little
    // about two silent stretches. 4800 samples are 2400 stereo frames.
    EXPECT_GT(Kiln::AudioLevel::Measure(late.first(4800)).rms, 0.01f);
    // The second coin began at 0.1 s, so 0.22 s in the rig is 0.12 s into its reference.
    EXPECT_TRUE(std::equal(late.begin(), late.begin() + 4800, second.begin() + Kiln::AudioFrames(0.12) * 2));
    // The third coin comes after 6 + 70 = 76 frames. It must match a coin at pitch and gain 1, so
    // the pause has reset both the climb and the density.
    const std::span<const float> third = rig.From(76 * Frame);
    EXPECT_TRUE(std::equal(third.begin(), third.end(), afterPause.begin()));
}

TEST(GameSounds, RemovedPartsVaryInPitchFromTheSoundsOwnSeededStream) {
    auto parts = [](std::uint64_t seed) {
        SoundRig rig({}, seed);
        for (int i = 0; i < 4; ++i) {
            rig.sounds->OnPartRemoved();
            rig.Frames(12);
        }
        return rig.device.Recording();
    };
    const std::vector<float> run = parts(GameSounds::DefaultSeed);
    EXPECT_EQ(run, parts(GameSounds::DefaultSeed));
    EXPECT_NE(run, parts(GameSounds::DefaultSeed + 1));
    // One part takes 12 frames, or 0.2 s, so the first two slices of this length hold the first
    // and second removal.
    const std::size_t part = static_cast<std::size_t>(Kiln::AudioFrames(12 * Frame)) * 2;
    EXPECT_FALSE(std::equal(run.begin(), run.begin() + part, run.begin() + part)); // two pitches
}

TEST(GameSounds, SoundOffIsPureSilenceAndTheChoiceIsStoredUnderItsOwnKey) {
    SoundRig off([](Kiln::MemoryStore& store) { store.SetInt("sound", 0); });
    EXPECT_FALSE(off.sounds->SoundOn());
    for (int frame = 0; frame < 30; ++frame) {
        off.sounds->OnGate(MultiplierType::Multiply, 3, 4, 12);
        off.sounds->OnToothBite();
        off.sounds->OnPartRemoved();
        off.sounds->OnToothBurst();
        off.sounds->OnCoin(frame);
        off.sounds->OnButtonTap();
        off.sounds->OnLevelComplete(1, 1, 5);
        off.sounds->OnLevelFail(1, 1);
        off.Frames(1);
    }
    EXPECT_EQ(off.mixer.ActiveVoices(), 0);
    for (float sample : off.device.Recording()) {
        ASSERT_EQ(sample, 0.0f);
    }

    SoundRig rig;
    EXPECT_TRUE(rig.sounds->SoundOn());
    EXPECT_TRUE(rig.store.Entries().empty()); // the default is not written, nor any other key
    rig.sounds->OnLevelComplete(1, 1, 5);
    rig.Frames(3);
    // Switching off must also cut the level-complete sound that is already playing: everything
    // after the third frame has to be zero, with no tail.
    rig.sounds->SetSoundOn(false);
    EXPECT_EQ(rig.store.GetInt("sound", 1), 0);
    rig.Frames(10);
    EXPECT_EQ(Kiln::AudioLevel::Measure(rig.From(3 * Frame)).peak, 0.0f);
    rig.sounds->SetSoundOn(true);
    EXPECT_EQ(rig.store.Entries(), (std::vector<std::pair<std::string, int>>{{"sound", 1}}));
    rig.sounds->OnButtonTap();
    rig.Frames(3);
    // The tap comes after 3 + 10 = 13 frames, so only what follows the switch back on is measured.
    EXPECT_GT(Kiln::AudioLevel::Measure(rig.From(13 * Frame)).rms, 0.01f);
}

// The pause panel has stored the choice; the announced settings only move the mixer, and a change of
// the vibration alone leaves a playing sound alone.
TEST(GameSounds, FollowAnnouncedSettingsAtOnceWithoutWritingTheStore) {
    SoundRig rig;
    rig.sounds->OnLevelComplete(1, 1, 5);
    rig.Frames(3);
    rig.sounds->OnSettingsChanged({.sound = true, .vibration = false});
    rig.Frames(3);
    // The sound ran 3 frames before the vibration change and 3 after it. Matching 6 unbroken
    // frames shows it was neither restarted nor cut.
    EXPECT_EQ(rig.device.Recording(), Alone(GameSound::LevelComplete, 1, 1, 6));

    rig.sounds->OnSettingsChanged({.sound = false, .vibration = false});
    EXPECT_FALSE(rig.sounds->SoundOn());
    rig.sounds->OnButtonTap();
    rig.Frames(10);
    EXPECT_EQ(Kiln::AudioLevel::Measure(rig.From(6 * Frame)).peak, 0.0f);

    rig.sounds->OnSettingsChanged({.sound = true, .vibration = false});
    rig.sounds->OnButtonTap();
    rig.Frames(3);
    EXPECT_GT(Kiln::AudioLevel::Measure(rig.From(16 * Frame)).rms, 0.01f);
    EXPECT_TRUE(rig.store.Entries().empty());
}

TEST(GameSounds, SixHundredTenTeethBurstingAtOnceStayWithinTheVoiceLimitAndBelowFullScale) {
    SoundRig rig;
    // No frame is mixed during these 1220 events, so no voice can end by itself and the limit has
    // to hold while events are still arriving.
    for (int i = 0; i < 610; ++i) {
        rig.sounds->OnToothBite();
        rig.sounds->OnToothBurst();
    }
    EXPECT_LE(rig.mixer.ActiveVoices(), Kiln::Mixer::MaxVoices);
    rig.Frames(1);
    // Then the finish eats them ten a frame, with a part and a coin now and then.
    for (int frame = 0; frame < 61; ++frame) {
        // 61 frames of ten bursts eat the same 610 teeth.
        for (int i = 0; i < 10; ++i) {
            rig.sounds->OnToothBurst();
        }
        if (frame % 3 == 0) {
            rig.sounds->OnPartRemoved();
            rig.sounds->OnCoin(frame);
        }
        ASSERT_LE(rig.mixer.ActiveVoices(), Kiln::Mixer::MaxVoices);
        rig.Frames(1);
    }
    const Kiln::AudioLevel level = Kiln::AudioLevel::Measure(rig.device.Recording());
    EXPECT_LT(level.peak, 1.0f);
    EXPECT_GT(level.rms, 0.05f);
}

TEST(GameSounds, ADenseStreamOfOneSoundStaysAboutAsLoudAsOneOfThem) {
    SoundRig one;
    one.sounds->Play(GameSound::ToothBurst);
    one.Frames(60);
    const float alone = Kiln::AudioLevel::Measure(one.device.Recording()).peak;
    SoundRig stream;
    for (int frame = 0; frame < 60; ++frame) {
        stream.sounds->Play(GameSound::ToothBurst, 1 + 0.01f * static_cast<float>(frame % 7));
        stream.Frames(1);
    }
    // Skips the first 30 frames, so that only the part where the copies already overlap is
    // measured.
    const Kiln::AudioLevel level = Kiln::AudioLevel::Measure(stream.From(0.5));
    EXPECT_LT(level.peak, 1.5f * alone); // seven overlapping copies at full gain would be far above
    EXPECT_GT(level.rms, 0.2f * alone);
}

TEST(GameSounds, TheSameEventsMixToTheSameSamples) {
    auto run = [] {
        SoundRig rig;
        for (int frame = 0; frame < 120; ++frame) {
            if (frame % 7 == 0) {
                rig.sounds->OnPartRemoved();
                rig.sounds->OnToothBurst();
            }
            if (frame % 5 == 0) {
                rig.sounds->OnCoin(frame);
            }
            if (frame == 30) {
                rig.sounds->OnGate(MultiplierType::Divide, 2, 10, 5);
            }
            rig.Frames(1);
        }
        return rig.device.Recording();
    };
    const std::vector<float> first = run();
    EXPECT_EQ(first, run());
    // Two silent runs would be equal as well, so the run must also be heard.
    EXPECT_GT(Kiln::AudioLevel::Measure(first).rms, 0.01f);
}

} // namespace
