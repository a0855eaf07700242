/*
 * Opens the output in the first update that may, forwards that same update to it, and reports the
 * mixer's frame count either way.
 */
#include "backends/web/WebAudioDevice.hpp"

#include "backends/web/WebAudioLibrary.hpp"

namespace Kiln {

WebAudioDevice::WebAudioDevice(Mixer& mixer, Opener open) : _mixer(mixer), _open(std::move(open)) {}

void WebAudioDevice::Update(double deltaSeconds) {
    if (!_output && kiln_web_audio_may_open()) {
        _output = _open();
    }
    if (_output) {
        _output->Update(deltaSeconds);
    }
    kiln_web_audio_report(static_cast<double>(_mixer.FramesMixed()));
}

} // namespace Kiln
