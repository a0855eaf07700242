/*
 * Gives the mixer a headless device that is told to keep nothing, so no sound is heard.
 */
#include "Varnholt/Tools/Desktop/SoundOutput.hpp"

#include "audio/HeadlessAudioDevice.hpp"

namespace Varnholt::Tools::Desktop {

std::unique_ptr<Kiln::AudioDevice> OpenSoundOutput(Kiln::Mixer& mixer) {
    return std::make_unique<Kiln::HeadlessAudioDevice>(mixer, Kiln::HeadlessAudioDevice::Keep::Nothing);
}

} // namespace Varnholt::Tools::Desktop
