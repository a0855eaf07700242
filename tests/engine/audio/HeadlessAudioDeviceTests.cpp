/*
 * Drives the device by simulated seconds and checks what it makes the mixer render, through both
 * the recording and the mixer's own frame count. The sums rest on 48000 frames a second, with
 * AudioChannels floats to a frame in the recording. In each test the fixture comes first, since
 * the device is built on its mixer, and a voice starts at the frame the mixer has reached when
 * Play is called.
 */
#include "audio/HeadlessAudioDevice.hpp"

#include "audio/AudioLevel.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Kiln {
namespace {

struct HeadlessFixture {
    // 4800 samples at pitch 1 last 0.1 s.
    HeadlessFixture() { beep = mixer.AddSound(SoundBuffer("beep", std::vector<float>(4800, 0.25f))); }

    Mixer mixer;
    SoundId beep{};
};

TEST(HeadlessAudioDevice, RecordsExactlyTheFramesOfTheSimulatedTime) {
    HeadlessFixture f;
    HeadlessAudioDevice device(f.mixer);
    for (int frame = 0; frame < 60; ++frame) {
        device.Update(1.0 / 60.0);
    }
    EXPECT_EQ(device.Recording().size(), 48000u * AudioChannels);
    EXPECT_EQ(f.mixer.FramesMixed(), 48000u);
    EXPECT_NEAR(device.Time(), 1.0, 1e-9);
    device.RenderUntil(0.5); // never backwards
    EXPECT_EQ(f.mixer.FramesMixed(), 48000u);
}

TEST(HeadlessAudioDevice, ASoundStartsAtTheSimulatedTimeItWasPlayed) {
    HeadlessFixture f;
    HeadlessAudioDevice device(f.mixer);
    device.RenderUntil(0.25);
    f.mixer.Play(f.beep);
    device.RenderUntil(0.5);
    const std::span<const float> all = device.Recording();
    // 0.25 s is frame 12000, so the beep fills frames 12000 to 16800 with exact silence on both
    // sides.
    EXPECT_EQ(AudioLevel::Measure(all.first(12000 * AudioChannels)).peak, 0.0f);
    EXPECT_GT(AudioLevel::Measure(all.subspan(12000 * AudioChannels, 4800 * AudioChannels)).rms, 0.1f);
    EXPECT_EQ(AudioLevel::Measure(all.subspan(16800 * AudioChannels)).peak, 0.0f);
}

TEST(HeadlessAudioDevice, ManyShortUpdatesRecordTheSameAsOneLongOne) {
    HeadlessFixture a;
    HeadlessFixture b;
    HeadlessAudioDevice shortSteps(a.mixer);
    HeadlessAudioDevice oneStep(b.mixer);
    // At pitch 1.3 the beep lasts about 3692 frames and one short update renders 800, so its
    // fractional position must survive several cuts.
    a.mixer.Play(a.beep, 1, 1.3f);
    b.mixer.Play(b.beep, 1, 1.3f);
    for (int frame = 0; frame < 37; ++frame) {
        shortSteps.Update(1.0 / 60.0);
    }
    oneStep.Update(37.0 / 60.0);
    EXPECT_EQ(shortSteps.Recording(), oneStep.Recording());
}

TEST(HeadlessAudioDevice, KeepingNothingStillMovesTheMixerOn) {
    HeadlessFixture f;
    HeadlessAudioDevice device(f.mixer, HeadlessAudioDevice::Keep::Nothing);
    f.mixer.Play(f.beep);
    device.Update(0.2);
    EXPECT_TRUE(device.Recording().empty());
    EXPECT_EQ(f.mixer.FramesMixed(), 9600u);
    EXPECT_EQ(f.mixer.ActiveVoices(), 0);
    EXPECT_THROW(device.Update(-0.1), std::out_of_range);
}

} // namespace
} // namespace Kiln
