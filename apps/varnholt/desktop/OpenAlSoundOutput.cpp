/*
 * Implements OpenSoundOutput with a device that plays the mixer through OpenAL.
 */
#include "SoundOutput.hpp"

#include "backends/openal/OpenAlAudioDevice.hpp"

namespace VarnholtApp::Desktop {

std::unique_ptr<Kiln::AudioDevice> OpenSoundOutput(Kiln::Mixer& mixer) {
    return Kiln::OpenAlAudioDevice::Open(mixer);
}

} // namespace VarnholtApp::Desktop
