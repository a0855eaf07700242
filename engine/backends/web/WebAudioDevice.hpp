#pragma once

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"

#include <functional>
#include <memory>

namespace Kiln {

// The page's audio output (see WebAudio.hpp): the streaming device inside, opened by `open` at the first
// update after the player's first gesture (at once where the page has no WebAudio to wait for), and after
// every update the mixer's frame count handed to the page's readout, so that a test can see samples flow.
class WebAudioDevice final : public AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;

    WebAudioDevice(Mixer& mixer, Opener open);

    void Update(double deltaSeconds) override;
    // The inner device's: "openal", or "headless" when the page has no audio; "waiting" until it opens.
    std::string_view Name() const override { return _output ? _output->Name() : "waiting"; }

private:
    Mixer& _mixer;
    Opener _open;
    std::unique_ptr<AudioDevice> _output;
};

} // namespace Kiln
