/*
 * Forwards each update to the wrapped output first, then publishes the mixer's frame count, so the
 * figure includes that update.
 */
#include "backends/web/WebAudioDevice.hpp"

#include "backends/web/WebAudioLibrary.hpp"

namespace Kiln {

WebAudioDevice::WebAudioDevice(Mixer& mixer, std::unique_ptr<AudioDevice> output)
    : _mixer(mixer), _output(std::move(output)) {}

void WebAudioDevice::Update(double deltaSeconds) {
    _output->Update(deltaSeconds);
    kiln_web_audio_report(static_cast<double>(_mixer.FramesMixed()));
}

} // namespace Kiln
