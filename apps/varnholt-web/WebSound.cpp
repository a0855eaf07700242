/*
 * Subscribes the sounds to the game's events for as long as this object lives, so the game must
 * outlive it.
 */
#include "WebSound.hpp"

#include "backends/web/WebAudio.hpp"

namespace VarnholtWeb {

WebSound::WebSound(Varnholt::Play::GameEngine& game)
    : _game(game), _sounds(_mixer, game.Engine().Store()), _output(Kiln::OpenWebAudio(_mixer)) {
    _game.Events().Subscribe(_sounds);
}

WebSound::~WebSound() {
    _game.Events().Unsubscribe(_sounds);
}

} // namespace VarnholtWeb
