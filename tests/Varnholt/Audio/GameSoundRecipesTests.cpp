/*
 * Renders the recipe of each game sound to samples and measures the result, so the checks hold for
 * what is heard and not for the recipe's parameters. Length, level and ending are checked for each
 * sound, and the two gate sounds are also compared by how their pitch moves.
 */
#include "Varnholt/Audio/GameSoundRecipes.hpp"

#include "audio/AudioLevel.hpp"
#include "audio/SoundSynth.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using Varnholt::Audio::GameSound;
using Varnholt::Audio::GameSoundRecipes;

namespace {

// Counts the steps from below zero to zero or above, about one per cycle, as a simple measure of
// pitch. Fewer than two samples give 0.
int RisingZeroCrossings(std::span<const float> samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        count += samples[i - 1] < 0 && samples[i] >= 0;
    }
    return count;
}

TEST(GameSoundRecipes, EverySoundIsShortAudibleBelowFullScaleAndItsOwn) {
    // Whole sample sequences are the keys, so two sounds that render alike would collapse into one
    // entry and leave the set short.
    std::set<std::vector<float>> distinct;
    for (int i = 0; i < Varnholt::Audio::GameSoundCount; ++i) {
        const Kiln::SoundBuffer sound =
            Kiln::SoundSynth::Render(GameSoundRecipes::For(static_cast<GameSound>(i)));
        SCOPED_TRACE(sound.Name());
        EXPECT_GT(sound.Seconds(), 0.02);
        EXPECT_LT(sound.Seconds(), 1.1);
        const Kiln::AudioLevel level = Kiln::AudioLevel::Measure(sound.Samples());
        EXPECT_GT(level.peak, 0.1f);
        EXPECT_LE(level.peak, 1.0f);
        EXPECT_NEAR(sound.Samples().back(), 0.0f, 0.01f); // no click at the end
        distinct.insert({sound.Samples().begin(), sound.Samples().end()});
    }
    EXPECT_EQ(static_cast<int>(distinct.size()), Varnholt::Audio::GameSoundCount);
    // The count itself is the first value past the last sound.
    EXPECT_THROW(GameSoundRecipes::For(static_cast<GameSound>(Varnholt::Audio::GameSoundCount)),
                 std::out_of_range);
}

TEST(GameSoundRecipes, TheGoodGateRisesAndTheBadGateFalls) {
    auto halves = [](GameSound gate) {
        const Kiln::SoundBuffer sound = Kiln::SoundSynth::Render(GameSoundRecipes::For(gate));
        const std::size_t half = sound.Frames() / 2;
        return std::pair{RisingZeroCrossings(sound.Samples().first(half)),
                         RisingZeroCrossings(sound.Samples().subspan(half))};
    };
    const auto [moreEarly, moreLate] = halves(GameSound::GateMore);
    // Equal halves let the counts stand for pitch. The margin is a quarter in whole numbers: with
    // 40 crossings early, more than 50 are needed late.
    EXPECT_GT(moreLate, moreEarly * 5 / 4);
    const auto [fewerEarly, fewerLate] = halves(GameSound::GateFewer);
    EXPECT_LT(fewerLate * 5 / 4, fewerEarly);
}

} // namespace
