/*
 * Opens an OpenAL device on the given mixer and passes the result straight to the caller.
 */
#include "Varnholt/Tools/Desktop/SoundOutput.hpp"

#include "backends/openal/OpenAlAudioDevice.hpp"

namespace Varnholt::Tools::Desktop {

std::unique_ptr<Kiln::AudioDevice> OpenSoundOutput(Kiln::Mixer& mixer) {
    return Kiln::OpenAlAudioDevice::Open(mixer);
}

} // namespace Varnholt::Tools::Desktop
