/*
 * Turns objective kinds and results into text and keeps a world's list of listeners. The
 * constructor registers the hub as the world's system, which is where Announce looks it up.
 * Listeners are held as plain pointers, so one that dies before the hub must unsubscribe first.
 */
#include "Varnholt/Events/GameEvents.hpp"

#include <algorithm>

namespace Varnholt::Events {

std::string_view ToString(ObjectiveKind kind) {
    switch (kind) {
    case ObjectiveKind::Counted:
        return "counted";
    case ObjectiveKind::Gift:
        return "gift";
    case ObjectiveKind::Finish:
        return "finish";
    }
    return "?";
}

std::string_view ToString(ObjectiveResult result) {
    return result == ObjectiveResult::Pass ? "pass" : "fail";
}

GameEvents::GameEvents(Kiln::World& world) : _world(world) {
    _world.SetSystem<GameEvents>(this);
}

GameEvents::~GameEvents() {
    // Another hub may have taken the slot since; clearing it then would silence that one.
    if (_world.System<GameEvents>() == this) {
        _world.SetSystem<GameEvents>(nullptr);
    }
}

void GameEvents::Subscribe(GameEventListener& listener) {
    _listeners.push_back(&listener);
}

// Drops every entry of the listener, so one call undoes repeated subscriptions.
void GameEvents::Unsubscribe(GameEventListener& listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), &listener), _listeners.end());
}

} // namespace Varnholt::Events
