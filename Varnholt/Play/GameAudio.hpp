// The game's sound in any host: a mixer with the game's sounds and its music, which listen to the game
// events, heard through the device the host opens for it (a window's or a page's output, or a headless
// run's memory for a WAV file). It only listens (the sounds draw from a random stream of their own), so
// a game plays out exactly as it does without it.
#pragma once

#include "Varnholt/Audio/GameMusic.hpp"
#include "Varnholt/Audio/GameSounds.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Play/Host.hpp"

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"
#include "storage/KeyValueStore.hpp"

#include <memory>

namespace Varnholt::Play {

class GameAudio {
public:
    // None when the host has no sound. Subscribes to the hub, which must outlive the result.
    static std::unique_ptr<GameAudio> Open(Host& host, Events::GameEvents& events,
                                           Kiln::KeyValueStore& store);

    GameAudio(Events::GameEvents& events, Kiln::KeyValueStore& store);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // Once an engine frame (a paused one too, so that the pause panel's buttons are heard), before it runs.
    void Update(double deltaSeconds) { _device->Update(deltaSeconds); }

private:
    Events::GameEvents& _events;
    Kiln::Mixer _mixer;
    Audio::GameSounds _sounds;
    Audio::GameMusic _music; // after the sounds: the effects keep the mixer's first ids
    std::unique_ptr<Kiln::AudioDevice>
        _device; // after the sounds: a device may start once the mixer has them
};

} // namespace Varnholt::Play
