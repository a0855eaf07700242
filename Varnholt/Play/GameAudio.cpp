/*
 * Ties the sounds and music to the event hub for exactly as long as the object lives.
 */
#include "Varnholt/Play/GameAudio.hpp"

namespace Varnholt::Play {

std::unique_ptr<GameAudio> GameAudio::Open(Host& host, Events::GameEvents& events,
                                           Kiln::KeyValueStore& store) {
    auto audio = std::make_unique<GameAudio>(events, store);
    // Opened only now that the constructor has filled the mixer. Without a device the object is
    // dropped, and its destructor unsubscribes both listeners.
    audio->_device = host.OpenAudio(audio->_mixer);
    if (!audio->_device) {
        return nullptr;
    }
    return audio;
}

GameAudio::GameAudio(Events::GameEvents& events, Kiln::KeyValueStore& store)
    : _events(events), _sounds(_mixer, store), _music(_mixer, store) {
    _events.Subscribe(_sounds);
    _events.Subscribe(_music);
}

GameAudio::~GameAudio() {
    _events.Unsubscribe(_music);
    _events.Unsubscribe(_sounds);
}

} // namespace Varnholt::Play
