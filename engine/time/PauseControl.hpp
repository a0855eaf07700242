// Whether simulated time stands still. A paused engine still reads input and runs the UI, so that a
// Resume button can be pressed, but no time passes: no physics step, no frame hook, no timed call,
// routine or tween runs. Hosts pause on focus loss or a key; the game's own pause button does the same
// through this system. Listeners hear every change (a pause panel shows and hides itself with it).
#pragma once

#include <functional>
#include <vector>

namespace Kiln {

class PauseControl {
public:
    using Listener = std::function<void(bool paused)>;

    bool Paused() const { return _paused; }
    void SetPaused(bool paused);
    void Pause() { SetPaused(true); }
    void Resume() { SetPaused(false); }
    void Toggle() { SetPaused(!_paused); }

    // Returns a handle for Unsubscribe. Listeners may subscribe or unsubscribe from inside a call.
    int Subscribe(Listener listener);
    void Unsubscribe(int handle);

private:
    struct Entry {
        int handle;
        Listener listener;
    };
    bool _paused = false;
    int _nextHandle = 1;
    std::vector<Entry> _listeners;
};

} // namespace Kiln
