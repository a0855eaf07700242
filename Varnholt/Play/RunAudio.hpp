// The sound of a headless run: the game's sounds listen to the run's game events and are mixed in step
// with simulated time into memory, so the whole run can be written as a WAV file afterwards. It only
// listens (the sounds draw from a random stream of their own), so the run plays out exactly as it does
// without it.
#pragma once

#include "Varnholt/Audio/GameSounds.hpp"
#include "Varnholt/Events/GameEvents.hpp"

#include "audio/HeadlessAudioDevice.hpp"
#include "audio/Mixer.hpp"
#include "storage/KeyValueStore.hpp"

#include <filesystem>

namespace Varnholt::Play {

class RunAudio {
public:
    // Subscribes to the hub, which must outlive this.
    RunAudio(Varnholt::Events::GameEvents& events, Kiln::KeyValueStore& store);
    ~RunAudio();
    RunAudio(const RunAudio&) = delete;
    RunAudio& operator=(const RunAudio&) = delete;

    // At the start of a frame, before the game runs it.
    void Update(double deltaSeconds) { _device.Update(deltaSeconds); }
    const Kiln::HeadlessAudioDevice& Device() const { return _device; }
    // Returns false (after an error in the log) when the file cannot be written.
    [[nodiscard]] bool Write(const std::filesystem::path& path) const;

private:
    Varnholt::Events::GameEvents& _events;
    Kiln::Mixer _mixer;
    Kiln::HeadlessAudioDevice _device{_mixer};
    Varnholt::Audio::GameSounds _sounds;
};

} // namespace Varnholt::Play
