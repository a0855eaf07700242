/*
 * Drives a Mixer through Play, PlayLooped, Stop and Mix and compares the interleaved left and
 * right samples it writes with values worked out by hand. Most tests use a fixture that adds two
 * sounds to a fresh mixer, start voices, mix a chosen number of frames, then look at the output
 * and the voice counts. Voices advance only as frames are mixed, so the number of frames asked for
 * decides which samples are heard and whether a voice has ended. Two further tests run a fixed
 * script of calls on mixers of their own and compare whole outputs exactly.
 */
#include "audio/Mixer.hpp"

#include "audio/AudioLevel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace Kiln {
namespace {

constexpr float Centre = std::numbers::sqrt2_v<float> / 2; // each side of a centred voice

// A mixer with a few plain sounds whose samples are easy to follow.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        // Each ramp sample is a tenth of its index, so an output value tells which position was
        // read: 0.3 is sample 3. The constant sound gives 0.5 wherever it is read, which leaves
        // gain, pan and voice count as the only influences.
        ramp = mixer.AddSound(SoundBuffer("ramp", {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}));
        constant = mixer.AddSound(SoundBuffer("constant", std::vector<float>(480, 0.5f)));
    }

    std::vector<float> Mix(std::size_t frames) {
        // The buffer starts at -9, a value no expectation here accepts, so a sample that Mix
        // leaves unwritten or merely adds to shows up as a wrong result.
        std::vector<float> out(frames * AudioChannels, -9.0f);
        mixer.Mix(out);
        return out;
    }

    Mixer mixer;
    SoundId ramp{};
    SoundId constant{};
};

TEST_F(MixerTest, AVoicePlaysItsSamplesOnceWithGainThenEnds) {
    const VoiceId voice = mixer.Play(ramp, 0.5f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Ten frames for eight samples leave two frames after the end: out[16] is the first left
    // sample past it and out[19] the last right one. Sample 3 should come out as 0.3 * 0.5 *
    // 0.7071, about 0.106, on both sides.
    const std::vector<float> out = Mix(10);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], 0.05f * i * Centre) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], out[2 * i]) << i;
    }
    EXPECT_EQ(out[16], 0.0f);
    EXPECT_EQ(out[19], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(mixer.FramesMixed(), 10u);
}

TEST_F(MixerTest, PanSharesTheVoiceBetweenTheSidesWithEqualPower) {
    struct Case {
        float pan;
        float left;
        float right;
    };
    // Equal power means the squares of the two sides add up to 1. Pan 0.5 lies three quarters of
    // the way from left to right, an angle of 67.5 degrees, whose cosine is 0.3827 and sine
    // 0.9239. Pans of -7 and 3 are held to the ends -1 and 1.
    const Case cases[] = {{-1, 1, 0}, {0, Centre, Centre}, {1, 0, 1}, {0.5f, 0.3827f, 0.9239f}, {-7, 1, 0},
                          {3, 0, 1}};
    for (const Case& c : cases) {
        // Without this the voices of earlier cases would still be sounding, since each has played
        // only one of its 480 samples.
        mixer.StopAll();
        mixer.Play(constant, 1, 1, c.pan);
        const std::vector<float> out = Mix(1);
        EXPECT_NEAR(out[0], 0.5f * c.left, 1e-4f) << c.pan;
        EXPECT_NEAR(out[1], 0.5f * c.right, 1e-4f) << c.pan;
    }
}

TEST_F(MixerTest, PitchChangesThePlaybackRateAndInterpolatesBetweenSamples) {
    mixer.Play(ramp, 1, 2);
    std::vector<float> out = Mix(5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[2 * i] / Centre, 0.2f * i, 1e-5f) << i;
    }
    EXPECT_EQ(mixer.ActiveVoices(), 0); // eight samples at double speed last four frames

    // At half speed the read position is i / 2, so odd frames fall between two samples: frame 3
    // reads position 1.5 and gives 0.15. Frame 14 reads the last sample, 0.7, and frame 15 reads
    // position 7.5, halfway from 0.7 to silence, which is why the loop stops before it.
    mixer.Play(ramp, 1, 0.5f);
    out = Mix(16);
    for (int i = 0; i < 15; ++i) {
        EXPECT_NEAR(out[2 * i] / Centre, 0.05f * i, 1e-5f) << i;
    }
    // Past the last sample the voice glides to silence within its last frame.
    EXPECT_NEAR(out[30] / Centre, 0.35f, 1e-5f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, TheVoiceLimitHoldsAndTheOldestVoicesAreStolen) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < 610; ++i) {
        voices.push_back(mixer.Play(constant, 0.01f));
        ASSERT_LE(mixer.ActiveVoices(), Mixer::MaxVoices);
    }
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);
    EXPECT_EQ(mixer.StolenVoices(), 610u - Mixer::MaxVoices);
    // Only the newest MaxVoices handles may still be playing. A stolen voice's handle must report
    // false even though its slot now holds a newer voice.
    for (int i = 0; i < 610; ++i) {
        EXPECT_EQ(mixer.IsPlaying(voices[i]), i >= 610 - Mixer::MaxVoices) << i;
    }
    // The low gain keeps the sum in the range where the mixer adds voices without bending them, so
    // the output is proportional to the number of voices and shows that each one is heard.
    const std::vector<float> out = Mix(1);
    EXPECT_NEAR(out[0], Mixer::MaxVoices * 0.005f * Centre, 1e-5f);
}

TEST_F(MixerTest, AFreedSlotIsReusedBeforeAnyVoiceIsStolen) {
    std::vector<VoiceId> voices;
    voices.reserve(Mixer::MaxVoices);
    for (int i = 0; i < Mixer::MaxVoices; ++i) {
        voices.push_back(mixer.Play(constant));
    }
    mixer.Stop(voices[5]);
    mixer.Stop(voices[5]); // a second stop of a gone voice does nothing
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices - 1);
    // The refill takes the slot that Stop freed, so nothing is stolen. The mixer is then full
    // again and the next Play must steal voices[0], the oldest, and not the refill, the newest.
    const VoiceId refill = mixer.Play(constant);
    EXPECT_EQ(mixer.StolenVoices(), 0u);
    mixer.Play(constant);
    EXPECT_EQ(mixer.StolenVoices(), 1u);
    EXPECT_FALSE(mixer.IsPlaying(voices[0]));
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));
    EXPECT_TRUE(mixer.IsPlaying(refill));
    mixer.Stop(VoiceId::None);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);
}

TEST_F(MixerTest, ALoopedVoiceStartsAgainWithoutAGapUntilStopped) {
    const VoiceId voice = mixer.PlayLooped(ramp, 1);
    std::vector<float> out;
    // The pieces end at frames 3, 11 and 24, while the eight-sample loop restarts at 8 and 16,
    // inside the second and third pieces. The last piece ends exactly where a pass ends, and the
    // voice must still count as playing there.
    for (std::size_t frames : {3u, 8u, 13u}) { // seams inside and at the edges of the pieces mixed
        const std::vector<float> piece = Mix(frames);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    for (int i = 0; i < 24; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], 0.1f * (i % 8) * Centre) << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(Mix(2), std::vector<float>(4, 0.0f));
}

TEST_F(MixerTest, ALoopedVoiceIsStolenOnlyWhenNoOtherVoiceIs) {
    const VoiceId music = mixer.PlayLooped(constant, 0.01f);
    // The music is the oldest voice throughout, so stealing by age alone would take it as soon as
    // the mixer filled up.
    for (int i = 0; i < 3 * Mixer::MaxVoices; ++i) {
        mixer.Play(constant, 0.01f);
    }
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);

    Mixer loops;
    const SoundId sound = loops.AddSound(SoundBuffer("constant", std::vector<float>(4, 0.5f)));
    const VoiceId first = loops.PlayLooped(sound);
    for (int i = 0; i < Mixer::MaxVoices; ++i) {
        loops.PlayLooped(sound);
    }
    EXPECT_FALSE(loops.IsPlaying(first)); // every voice loops: the oldest goes, as ever
    EXPECT_EQ(loops.StolenVoices(), 1u);
}

TEST_F(MixerTest, ZeroMasterGainIsPureSilenceWhileVoicesMoveOn) {
    mixer.SetMasterGain(0);
    // Pitches run from 1 to 1.4, so 480 frames are enough to use up the 480 samples of every
    // voice. The voices must therefore end even though nothing is heard.
    for (int i = 0; i < 40; ++i) {
        mixer.Play(constant, 1, 1.0f + 0.1f * static_cast<float>(i % 5),
                   -1.0f + 0.05f * static_cast<float>(i));
    }
    const std::vector<float> out = Mix(480);
    for (float sample : out) {
        ASSERT_EQ(sample, 0.0f);
        // Negative zero compares equal to zero, so the check above would let it pass; only the
        // sign bit tells them apart.
        ASSERT_FALSE(std::signbit(sample));
    }
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, ALoudSumIsBentBelowFullScaleAndQuietSamplesAreUntouched) {
    for (int i = 0; i < Mixer::MaxVoices; ++i) {
        mixer.Play(constant, 1, 1, -1);
    }
    std::vector<float> out = Mix(1);
    EXPECT_LT(out[0], 1.0f);
    EXPECT_GT(out[0], 0.98f);
    EXPECT_EQ(out[1], 0.0f);

    mixer.StopAll();
    mixer.SetMasterGain(0.5f);
    mixer.Play(constant, 1.5f, 1, -1); // 0.75 * 0.5: below the knee
    out = Mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.375f);
    mixer.SetMasterGain(1);
    // The first voice has played one frame and still sounds, now at full master gain, so the sum
    // is 1.6. That is 0.8 over the knee at 0.8, or 4 times the 0.2 left up to full scale, and 4 /
    // (1 + 4) of that 0.2 is added to the knee: 0.96.
    mixer.Play(constant, 1.7f, 1, -1); // 0.75 + 0.85 together: bent to 0.8 + 0.2 * 4 / 5
    out = Mix(1);
    EXPECT_FLOAT_EQ(out[0], 0.96f);
}

// A mixer with one rough tone, fed the same calls at the same frames.
std::vector<float> MixScript(std::size_t chunk, int playEvery) {
    Mixer m;
    std::vector<float> tone(2000);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = std::sin(0.01f * static_cast<float>(i * i % 977));
    }
    const SoundId sound = m.AddSound(SoundBuffer("tone", tone));
    std::vector<float> all;
    std::vector<float> block(chunk * AudioChannels);
    // The division drops a remainder: chunks of 30 give 200 steps and 6000 frames, while 6006, 7
    // and 1 divide evenly and give outputs of equal length.
    for (int step = 0; step < 6006 / static_cast<int>(chunk); ++step) {
        // With a positive playEvery one voice starts every playEvery steps, so start times depend
        // on the chunk size. With 0, three voices start together before the first frame, which
        // makes runs with different chunks comparable.
        if (playEvery > 0 ? step % playEvery == 0 : step == 0) {
            for (int k = 0; k < (playEvery > 0 ? 1 : 3); ++k) {
                const float variation = 0.013f * static_cast<float>(step + 7 * k);
                m.Play(sound, 0.3f, 0.7f + variation, 0.1f * static_cast<float>((step + k) % 11 - 5));
            }
        }
        m.Mix(block);
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

TEST(Mixing, TheSameCallsMixToTheSameSamplesBitForBit) {
    const std::vector<float> first = MixScript(30, 9);
    EXPECT_EQ(first, MixScript(30, 9));
    // Two silent outputs would also be equal, so this makes sure that there was something to
    // compare.
    EXPECT_GT(AudioLevel::Measure(first).rms, 0.05f);
}

TEST(Mixing, TheMixDoesNotDependOnHowTheFramesAreCut) {
    // The slowest voice, at pitch 0.7, uses up its 2000 samples after about 2858 frames, so voices
    // also end partway through the run and those ends must not depend on the cut either.
    const std::vector<float> whole = MixScript(6006, 0);
    EXPECT_EQ(whole, MixScript(7, 0));
    EXPECT_EQ(whole, MixScript(1, 0));
}

TEST_F(MixerTest, RefusesArgumentsItCannotPlay) {
    struct Case {
        const char* message;
        float gain;
        float pitch;
        float pan;
        SoundId sound;
    };
    const Case cases[] = {{"sound: 7", 1, 1, 0, static_cast<SoundId>(7)},
                          {"gain: -0.5", -0.5f, 1, 0, SoundId{}},
                          {"gain: inf", INFINITY, 1, 0, SoundId{}},
                          {"pitch: 0", 1, 0, 0, SoundId{}},
                          {"pitch: 17", 1, 17, 0, SoundId{}},
                          {"pitch: nan", 1, NAN, 0, SoundId{}},
                          {"pan: nan", 1, 1, NAN, SoundId{}}};
    for (const Case& c : cases) {
        // The message is checked as well as the type, so each case must be refused for its own
        // argument. An exception of another type is not caught here and fails the test.
        try {
            mixer.Play(c.sound, c.gain, c.pitch, c.pan);
            ADD_FAILURE() << c.message;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // A refused Play must not have taken a voice.
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_THROW(mixer.SetMasterGain(-1), std::out_of_range);
    EXPECT_THROW(mixer.Sound(static_cast<SoundId>(2)), std::out_of_range);
    // Three samples are not a whole number of stereo frames.
    std::vector<float> odd(3);
    EXPECT_THROW(mixer.Mix(odd), std::invalid_argument);
}

} // namespace
} // namespace Kiln
