// Where a window's sound goes: the OpenAL output where it is built, else a silent device that keeps
// the mixer moving with the frames.
#pragma once

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"

#include <memory>

namespace Varnholt::Tools::Desktop {

std::unique_ptr<Kiln::AudioDevice> OpenSoundOutput(Kiln::Mixer& mixer);

} // namespace Varnholt::Tools::Desktop
