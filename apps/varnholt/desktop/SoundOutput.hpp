// Where a window's sound goes: the OpenAL output where it is built, else a silent device that keeps
// the mixer moving with the frames.
#pragma once

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"

#include <memory>

namespace VarnholtApp::Desktop {

std::unique_ptr<Kiln::AudioDevice> OpenSoundOutput(Kiln::Mixer& mixer);

} // namespace VarnholtApp::Desktop
