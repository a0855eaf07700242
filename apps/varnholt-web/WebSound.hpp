// The game's sounds in the page: a mixer with the game's sounds, listening to the game events, heard
// through the page's audio output. The output is fed from Update, once per played frame, as the window
// does; the browser starts it at the player's first gesture.
#pragma once

#include "Varnholt/Play/GameEngine.hpp"

#include "Varnholt/Audio/GameSounds.hpp"
#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"

#include <memory>

namespace VarnholtWeb {

class WebSound {
public:
    explicit WebSound(Varnholt::Play::GameEngine& game);
    ~WebSound();
    WebSound(const WebSound&) = delete;
    WebSound& operator=(const WebSound&) = delete;

    void Update(double deltaSeconds) { _output->Update(deltaSeconds); }

private:
    Varnholt::Play::GameEngine& _game;
    Kiln::Mixer _mixer;
    Varnholt::Audio::GameSounds _sounds;
    std::unique_ptr<Kiln::AudioDevice> _output; // after the sounds: it starts once the mixer has them
};

} // namespace VarnholtWeb
