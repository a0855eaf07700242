// The desktop (and later web) audio output: one OpenAL streaming source fed by the mixer.
//
// A small ring of buffers is queued on the source; every Update refills the buffers the source has
// finished with, from the main thread, so the mixer needs no lock. The queue holds about 85 ms, enough
// for a frame that comes late; a source that ran dry is started again.
// A machine without an audio device (or whose device fails later) gets one warning in the log and plays
// silently: the mixer keeps moving with the frames, so the game cannot tell.
#pragma once

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"

#include <memory>
#include <string_view>

namespace Kiln {

class OpenAlAudioDevice final : public AudioDevice {
public:
    static constexpr int BufferCount = 4;
    static constexpr int BufferFrames = 1024;

    // Opens the named output device, or the system's default when the name is empty. Never fails: without
    // a device the result is a silent headless device, after one warning.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string_view deviceName = {});

    ~OpenAlAudioDevice() override;

    void Update(double deltaSeconds) override;
    std::string_view Name() const override { return "openal"; }
    // True once the device failed and the output went silent.
    bool Silenced() const;

private:
    struct State;
    explicit OpenAlAudioDevice(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
};

} // namespace Kiln
