#pragma once

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"

#include <memory>

namespace Kiln {

// The page's audio output (see WebAudio.hpp): the streaming device inside, and after every update the
// mixer's frame count handed to the page's readout, so that a test can see samples flow.
class WebAudioDevice final : public AudioDevice {
public:
    WebAudioDevice(Mixer& mixer, std::unique_ptr<AudioDevice> output);

    void Update(double deltaSeconds) override;
    // The inner device's: "openal", or "headless" when the page has no audio.
    std::string_view Name() const override { return _output->Name(); }

private:
    Mixer& _mixer;
    std::unique_ptr<AudioDevice> _output;
};

} // namespace Kiln
