/*
 * Hands out a memory-recording sound device on request and later writes its recording to a file.
 */
#include "Varnholt/Play/HeadlessHost.hpp"

#include "audio/Wav.hpp"

namespace Varnholt::Play {

HeadlessHost::HeadlessHost(std::unique_ptr<Kiln::KeyValueStore> store, bool recordSound, Kiln::Screen screen)
    : _store(std::move(store)), _recordSound(recordSound), _screen(screen) {}

std::unique_ptr<Kiln::AudioDevice> HeadlessHost::OpenAudio(Kiln::Mixer& mixer) {
    if (!_recordSound) {
        return nullptr;
    }
    auto device = std::make_unique<Kiln::HeadlessAudioDevice>(mixer);
    // Only borrowed: the caller owns the device, so WriteSound() has to run before that owner
    // destroys it.
    _sound = device.get();
    return device;
}

bool HeadlessHost::WriteSound(const std::filesystem::path& path) const {
    return _sound && Kiln::WriteWav(path, _sound->Recording());
}

} // namespace Varnholt::Play
