/*
 * Renders short recipes and judges the samples by measures that don't depend on exact values:
 * length in frames, peak, loudness and the number of upward zero crossings, which stands for
 * pitch. Tone builds a plain layer that a test then bends through one or two fields, such as the
 * delay or the end pitch. The last test checks the envelope alone, against levels worked out by
 * hand.
 */
#include "audio/SoundSynth.hpp"

#include "audio/AudioLevel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Kiln {
namespace {

ToneLayer Tone(Waveform waveform, float hz, float duration, float gain = 0.5f) {
    ToneLayer layer;
    layer.waveform = waveform;
    // Equal ends make a steady pitch; a sweep changes one of them afterwards.
    layer.startHz = layer.endHz = hz;
    layer.duration = duration;
    layer.gain = gain;
    // Attack, decay, sustain level and release. One millisecond at each end keeps the tone at full
    // level nearly throughout, so peak and loudness follow the gain.
    layer.envelope = {0.001f, 0.0f, 1.0f, 0.001f};
    return layer;
}

int RisingZeroCrossings(std::span<const float> samples) {
    int count = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // A wave that swings once through zero per cycle counts once per cycle. Silence adds
        // nothing, because zero is not below zero.
        count += samples[i - 1] < 0 && samples[i] >= 0;
    }
    return count;
}

std::span<const float> Quarter(const SoundBuffer& sound, int quarter) {
    // Whole frames only: a remainder of up to three frames at the end belongs to no quarter.
    const std::size_t length = sound.Frames() / 4;
    return sound.Samples().subspan(length * static_cast<std::size_t>(quarter), length);
}

TEST(SoundSynth, EachOscillatorHasItsPitchAndLoudnessAndFadesToSilence) {
    for (Waveform waveform : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        SCOPED_TRACE(static_cast<int>(waveform));
        const SoundBuffer sound = SoundSynth::Render({"tone", {Tone(waveform, 500, 0.2f)}});
        ASSERT_EQ(sound.Frames(), 9600u);
        // 500 Hz for 0.2 s is 100 cycles. The slack of 2 allows for cycles cut off at the ends.
        EXPECT_NEAR(RisingZeroCrossings(sound.Samples()), 100, 2);
        EXPECT_NEAR(AudioLevel::Measure(sound.Samples()).peak, 0.5f, 0.06f);
        // The attack starts from level zero, so even a square wave opens with a silent sample.
        EXPECT_EQ(sound.Samples().front(), 0.0f);
        EXPECT_NEAR(sound.Samples().back(), 0.0f, 0.02f);
    }
}

TEST(SoundSynth, APitchSweepClimbsEvenlyFromItsStartToItsEnd) {
    ToneLayer sweep = Tone(Waveform::Sine, 200, 1.0f);
    sweep.endHz = 800;
    const SoundBuffer sound = SoundSynth::Render({"sweep", {sweep}});
    // Exponential: each quarter is sqrt(2) times higher than the one before.
    const int first = RisingZeroCrossings(Quarter(sound, 0));
    const int last = RisingZeroCrossings(Quarter(sound, 3));
    // 1.19 is the fourth root of 2, the rise in pitch by the middle of the first quarter: about
    // 59.5 crossings in 0.25 s.
    EXPECT_NEAR(first, 200 * 0.25 * 1.19, 3);
    // Three quarters later the pitch is sqrt(2) cubed, or 2.83, times higher.
    EXPECT_NEAR(static_cast<double>(last) / first, 2.83, 0.1);
    ToneLayer down = sweep;
    std::swap(down.startHz, down.endHz);
    const SoundBuffer falling = SoundSynth::Render({"down", {down}});
    EXPECT_GT(RisingZeroCrossings(Quarter(falling, 0)), 2 * RisingZeroCrossings(Quarter(falling, 3)));
}

TEST(SoundSynth, LayersAddUpAndADelayedLayerStartsLater) {
    ToneLayer late = Tone(Waveform::Sine, 1000, 0.1f);
    late.delay = 0.05f;
    const SoundBuffer sound = SoundSynth::Render({"two", {Tone(Waveform::Square, 300, 0.02f), late}});
    ASSERT_EQ(sound.Frames(), 7200u); // (0.05 + 0.1) s
    // The square ends at 0.02 s, frame 960, and the late layer starts at 0.05 s, frame 2400.
    // Nothing sounds between them, so the peak is exactly zero.
    const auto gap = sound.Samples().subspan(960, 2400 - 960);
    EXPECT_EQ(AudioLevel::Measure(gap).peak, 0.0f);
    EXPECT_GT(AudioLevel::Measure(sound.Samples().subspan(2400)).rms, 0.2f);
}

TEST(SoundSynth, NoiseRepeatsForItsSeedAndLowRatesRumble) {
    // Rate 0 is accepted for noise, although a pitched wave refuses it below.
    const ToneLayer white = Tone(Waveform::Noise, 0, 0.1f);
    const SoundRecipe recipe{"hiss", {white}, 42};
    const SoundBuffer once = SoundSynth::Render(recipe);
    const SoundBuffer again = SoundSynth::Render(recipe);
    // This form of std::equal reads as many samples from the second range as the first has, which
    // holds here because the durations match.
    EXPECT_TRUE(std::equal(once.Samples().begin(), once.Samples().end(), again.Samples().begin()));
    const SoundBuffer other = SoundSynth::Render({"hiss", {white}, 43});
    EXPECT_FALSE(std::equal(once.Samples().begin(), once.Samples().end(), other.Samples().begin()));
    EXPECT_GT(AudioLevel::Measure(once.Samples()).rms, 0.2f);

    const SoundBuffer rumble = SoundSynth::Render({"rumble", {Tone(Waveform::Noise, 100, 0.1f)}, 42});
    EXPECT_LT(RisingZeroCrossings(rumble.Samples()), RisingZeroCrossings(once.Samples()) / 10);
}

TEST(SoundSynth, LayersThatAddUpPastFullScaleAreScaledBackTogether) {
    // Two equal squares run in step and would reach 1.8. The peak must land on 1.0 itself, so the
    // sum is scaled to fit.
    const SoundBuffer sound = SoundSynth::Render(
        {"loud", {Tone(Waveform::Square, 200, 0.1f, 0.9f), Tone(Waveform::Square, 200, 0.1f, 0.9f)}});
    EXPECT_NEAR(AudioLevel::Measure(sound.Samples()).peak, 1.0f, 1e-6f);
}

TEST(SoundSynth, RefusesRecipesThatCannotSound) {
    struct Case {
        const char* name;
        ToneLayer layer;
        const char* message;
    };
    ToneLayer negative = Tone(Waveform::Sine, 440, -0.1f);
    ToneLayer lateNaN = Tone(Waveform::Sine, 440, 0.1f);
    lateNaN.delay = std::nanf("");
    ToneLayer silentPitch = Tone(Waveform::Saw, 0, 0.1f);
    ToneLayer badSweep = Tone(Waveform::Sine, 440, 0.1f);
    badSweep.endHz = -5;
    // Each layer has one bad field, so the expected message can name it and its value. The sweep
    // starts at a good 440 Hz, which proves that the end pitch is checked too.
    const Case cases[] = {{"negative duration", negative, "duration: -0.1"},
                          {"delay not a number", lateNaN, "delay: nan"},
                          {"zero pitch", silentPitch, "frequency: 0"},
                          {"sweep below zero", badSweep, "frequency: -5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SoundSynth::Render({"bad", {c.layer}});
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(Envelope, RisesDecaysHoldsAndReleasesToSilenceByTheEnd) {
    const Envelope envelope{0.01f, 0.02f, 0.5f, 0.1f};
    struct Point {
        float time;
        float duration;
        float level;
    };
    // With a sustain of 0.5, time 0.02 is halfway through the decay: 0.75. Time 0.95 is halfway
    // through the release: 0.25. In the 0.05 s tone, time 0.025 has decayed to 0.625, and the
    // fade, now half done, makes that 0.3125.
    const Point points[] = {
        {0.0f, 1.0f, 0.0f},
        {0.005f, 1.0f, 0.5f},
        {0.01f, 1.0f, 1.0f},
        {0.02f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},
        {0.95f, 1.0f, 0.25f},
        {1.0f, 1.0f, 0.0f},
        {-0.1f, 1.0f, 0.0f},
        // Shorter than its release: the fade runs over the whole tone, which still sounds.
        {0.0f, 0.05f, 0.0f},
        {0.025f, 0.05f, 0.3125f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(envelope.LevelAt(p.time, p.duration), p.level, 1e-5f) << p.time << " of " << p.duration;
    }
}

} // namespace
} // namespace Kiln
