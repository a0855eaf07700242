/*
 * Installs the gesture listeners, then returns a device whose opener holds the mixer by reference,
 * so the mixer must outlive it.
 */
#include "backends/web/WebAudio.hpp"

#include "backends/openal/OpenAlAudioDevice.hpp"
#include "backends/web/WebAudioDevice.hpp"
#include "backends/web/WebAudioLibrary.hpp"

namespace Kiln {

std::unique_ptr<AudioDevice> OpenWebAudio(Mixer& mixer) {
    kiln_web_audio_listen();
    return std::make_unique<WebAudioDevice>(mixer, [&mixer] { return OpenAlAudioDevice::Open(mixer); });
}

} // namespace Kiln
