#include "time/PauseControl.hpp"

#include <algorithm>

namespace Kiln {

void PauseControl::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    // A copy, so that a listener may change the list while it is told.
    const std::vector<Entry> listeners = _listeners;
    for (const Entry& entry : listeners) {
        entry.listener(paused);
    }
}

int PauseControl::Subscribe(Listener listener) {
    const int handle = _nextHandle++;
    _listeners.push_back({handle, std::move(listener)});
    return handle;
}

void PauseControl::Unsubscribe(int handle) {
    std::erase_if(_listeners, [handle](const Entry& entry) { return entry.handle == handle; });
}

} // namespace Kiln
