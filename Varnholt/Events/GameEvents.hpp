// The game-event hub of a world: listeners subscribe, the game announces. A world without a hub (most
// unit tests) announces to no one.
#pragma once

#include "Varnholt/Events/GameEventListener.hpp"

#include "scene/World.hpp"

#include <vector>

namespace Varnholt::Events {

class GameEvents {
public:
    explicit GameEvents(Kiln::World& world);
    ~GameEvents();
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    void Subscribe(GameEventListener& listener);
    void Unsubscribe(GameEventListener& listener);

    // Calls fn(listener) for every listener of the world's hub, if it has one.
    template <class Fn>
    static void Announce(const Kiln::World& world, Fn&& fn) {
        if (GameEvents* hub = world.System<GameEvents>()) {
            for (GameEventListener* listener : hub->_listeners) {
                fn(*listener);
            }
        }
    }

private:
    Kiln::World& _world;
    std::vector<GameEventListener*> _listeners;
};

} // namespace Varnholt::Events
