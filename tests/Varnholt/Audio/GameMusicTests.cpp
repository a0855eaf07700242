#include "Varnholt/Audio/GameMusic.hpp"
#include "Varnholt/Audio/GameSounds.hpp"

#include "audio/AudioLevel.hpp"
#include "audio/HeadlessAudioDevice.hpp"
#include "audio/SoundSynth.hpp"
#include "storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using Varnholt::Audio::GameMusic;
using Varnholt::Audio::GameSounds;
using Varnholt::Definitions::MultiplierType;
using Varnholt::Events::Settings;

namespace {

constexpr double Frame = 1.0 / 60.0;

// The effects and (unless left out) the music on one headless mixer, over a store holding the given
// settings, built in the order the game builds them.
struct MusicRig {
    MusicRig(bool sound, bool music, bool withMusic = true) {
        store.SetInt(Settings::SoundKey, sound ? 1 : 0);
        store.SetInt(Settings::MusicKey, music ? 1 : 0);
        sounds = std::make_unique<GameSounds>(mixer, store);
        if (withMusic) {
            tune.emplace(mixer, store);
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            device.Update(Frame);
        }
    }
    // A few seconds of play: gates, bites, coins and the end of the level, between stretches of quiet.
    const std::vector<float>& Play() {
        Frames(20);
        sounds->OnGate(MultiplierType::Sum, 3, 4, 7);
        Frames(30);
        for (int i = 0; i < 6; ++i) {
            sounds->OnToothBite();
            sounds->OnCoin(i);
            Frames(5);
        }
        sounds->OnLevelComplete(1, 1, 6);
        Frames(120);
        return device.Recording();
    }
    void Announce(bool sound, bool music) {
        const Settings settings{.sound = sound, .vibration = true, .music = music};
        sounds->OnSettingsChanged(settings);
        if (tune) {
            tune->OnSettingsChanged(settings);
        }
    }

    Kiln::MemoryStore store;
    Kiln::Mixer mixer;
    Kiln::HeadlessAudioDevice device{mixer};
    std::unique_ptr<GameSounds> sounds;
    std::optional<GameMusic> tune;
};

std::vector<float> EffectsOnly() {
    return MusicRig(true, true, false).Play();
}

float Peak(std::span<const float> samples) {
    return Kiln::AudioLevel::Measure(samples).peak;
}

TEST(GameMusic, OffWithTheSoundOnLeavesExactlyTheEffectsMix) {
    MusicRig rig(true, false);
    EXPECT_EQ(rig.Play(), EffectsOnly());
    EXPECT_FALSE(rig.tune->Playing());
}

TEST(GameMusic, WithTheSoundOffNothingIsHeardWhateverTheMusicSays) {
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music);
        MusicRig rig(false, music);
        EXPECT_EQ(Peak(rig.Play()), 0.0f);
        EXPECT_FALSE(rig.tune->Playing());
    }
}

TEST(GameMusic, OnItPlaysUnderTheEffectsAtAFractionOfTheirLevel) {
    MusicRig rig(true, true);
    const std::vector<float> both = rig.Play();
    const std::vector<float> effects = EffectsOnly();
    ASSERT_EQ(both.size(), effects.size());
    EXPECT_NE(both, effects);
    std::vector<float> music(both.size());
    std::transform(both.begin(), both.end(), effects.begin(), music.begin(), std::minus<>());
    EXPECT_GT(Kiln::AudioLevel::Measure(music).rms, 0.005f); // heard
    EXPECT_LT(Peak(music), 0.5f * Peak(effects));            // and well under the effects
}

TEST(GameMusic, TheLoopIsItsBarsLongAndEndsInSilenceSoTheSeamIsClean) {
    const Kiln::SoundBuffer loop = Kiln::SoundSynth::Render(GameMusic::Recipe());
    EXPECT_EQ(static_cast<std::int64_t>(loop.Frames()), Kiln::AudioFrames(GameMusic::LoopSeconds()));
    EXPECT_LT(std::abs(loop.Samples().front()), 1e-3f);
    EXPECT_LT(std::abs(loop.Samples().back()), 1e-2f);

    MusicRig rig(true, true);
    rig.Frames(static_cast<int>(3 * GameMusic::LoopSeconds() / Frame)); // three times round
    EXPECT_TRUE(rig.tune->Playing());
    const std::vector<float>& heard = rig.device.Recording();
    const auto loopSamples = static_cast<std::size_t>(2 * loop.Frames());
    EXPECT_TRUE(std::equal(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(loopSamples),
                           heard.begin() + static_cast<std::ptrdiff_t>(loopSamples)));
}

// The panel's toggles: music off stops it at once, on starts it again; the sound going off stops it
// with every other voice, and coming back on brings it back if the music is still on.
TEST(GameMusic, FollowsTheAnnouncedSettingsAtOnce) {
    MusicRig rig(true, true);
    EXPECT_TRUE(rig.tune->Playing());
    rig.Announce(true, false);
    EXPECT_FALSE(rig.tune->Playing());
    rig.Announce(true, true);
    EXPECT_TRUE(rig.tune->Playing());
    rig.Announce(false, true);
    EXPECT_FALSE(rig.tune->Playing());
    rig.Frames(2);
    EXPECT_EQ(Peak(rig.device.Recording()), 0.0f);
    rig.Announce(true, true);
    EXPECT_TRUE(rig.tune->Playing());
    EXPECT_EQ(rig.store.Entries().size(), 2u); // what was stored before; nothing written
}

} // namespace
