/*
 * Records the sounds triggered by game events, staying subscribed from construction to
 * destruction, and writes the recording out on request.
 */
#include "Varnholt/Play/RunAudio.hpp"

#include "audio/Wav.hpp"

namespace Varnholt::Play {

RunAudio::RunAudio(Varnholt::Events::GameEvents& events, Kiln::KeyValueStore& store)
    : _events(events), _sounds(_mixer, store) {
    _events.Subscribe(_sounds);
}

RunAudio::~RunAudio() {
    _events.Unsubscribe(_sounds);
}

bool RunAudio::Write(const std::filesystem::path& path) const {
    return Kiln::WriteWav(path, _device.Recording());
}

} // namespace Varnholt::Play
