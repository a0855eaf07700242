#include "backends/openal/OpenAlAudioDevice.hpp"

#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace Kiln {
namespace {

// OpenAL Soft's output that plays into nothing at the pace of a real device: the streaming path runs on
// any machine. It comes first: the library reads its choice of output once per process. Where that
// output does not exist the test has nothing to drive and is skipped.
TEST(OpenAlAudioDevice, AStreamingDeviceRefillsItsQueueAsThePlayedBuffersComeBack) {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    LogCapture log;
    Mixer mixer;
    const auto device = OpenAlAudioDevice::Open(mixer);
    ::unsetenv("ALSOFT_DRIVERS");
    if (device->Name() != "openal") {
        GTEST_SKIP() << "no OpenAL output that plays into nothing";
    }
    const std::uint64_t queued = OpenAlAudioDevice::BufferCount * OpenAlAudioDevice::BufferFrames;
    EXPECT_EQ(mixer.FramesMixed(), queued);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.FramesMixed() < 3 * queued && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device->Update(0.01);
    }
    EXPECT_GE(mixer.FramesMixed(), 3 * queued);
    EXPECT_EQ(mixer.FramesMixed() % OpenAlAudioDevice::BufferFrames, 0u);
    EXPECT_FALSE(static_cast<OpenAlAudioDevice&>(*device).Silenced());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(OpenAlAudioDevice, AMissingDeviceGivesOneWarningAndASilentDeviceThatKeepsTheMixerMoving) {
    LogCapture log;
    Mixer mixer;
    const SoundId beep = mixer.AddSound(SoundBuffer("beep", std::vector<float>(4800, 0.25f)));
    const auto device = OpenAlAudioDevice::Open(mixer, "no such audio device");
    EXPECT_EQ(device->Name(), "headless");
    mixer.Play(beep);
    for (int frame = 0; frame < 30; ++frame) {
        device->Update(1.0 / 60.0);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no audio device \"no such audio device\"", LogLevel::Warning));
    EXPECT_EQ(mixer.FramesMixed(), 24000u);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// The machine's default output: a real device streams (the queue is filled when it opens), a machine
// without one falls back as above. Either way there is at most one warning, however long it runs.
TEST(OpenAlAudioDevice, TheDefaultDeviceStreamsOrFallsBackWithAtMostOneWarning) {
    LogCapture log;
    Mixer mixer;
    const SoundId beep = mixer.AddSound(SoundBuffer("beep", std::vector<float>(480, 0.1f)));
    const auto device = OpenAlAudioDevice::Open(mixer);
    if (device->Name() == "openal") {
        EXPECT_EQ(mixer.FramesMixed(), static_cast<std::uint64_t>(OpenAlAudioDevice::BufferCount *
                                                                  OpenAlAudioDevice::BufferFrames));
    }
    for (int frame = 0; frame < 20; ++frame) {
        mixer.Play(beep);
        device->Update(1.0 / 60.0);
    }
    EXPECT_LE(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace Kiln
