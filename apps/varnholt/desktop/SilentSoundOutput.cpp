/*
 * Implements OpenSoundOutput with no audible output, on a headless device that keeps nothing it
 * mixes.
 */
#include "SoundOutput.hpp"

#include "audio/HeadlessAudioDevice.hpp"

namespace VarnholtApp::Desktop {

std::unique_ptr<Kiln::AudioDevice> OpenSoundOutput(Kiln::Mixer& mixer) {
    return std::make_unique<Kiln::HeadlessAudioDevice>(mixer, Kiln::HeadlessAudioDevice::Keep::Nothing);
}

} // namespace VarnholtApp::Desktop
