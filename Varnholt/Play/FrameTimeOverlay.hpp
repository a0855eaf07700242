// The frame-time overlay of a window: in the screen's bottom-left corner (the game's HUD keeps to the
// top), the frame time in milliseconds over the framework's frame counter line ("(1080 x 1920) FPS:
// 60"), both from the counter's smoothed frame time, as UI text on a dark panel, on a canvas of its own
// above the game's.
//
// It lives in the game's world, so a scene load takes it away with everything else; Update() (once
// per frame, before the engine's frame) puts it back, shown or hidden as it was. While hidden its
// objects are inactive and cost nothing.
#pragma once

#include "scene/World.hpp"
#include "ui/TextLabel.hpp"

#include <string>

namespace Varnholt::Play {

class FrameTimeOverlay {
public:
    static constexpr int SortingOrder = 1000; // above every canvas of the game
    static constexpr float FontSize = 34;     // canvas units

    FrameTimeOverlay(Kiln::World& world, bool shown);

    bool Shown() const { return _shown; }
    void SetShown(bool shown);
    void Toggle() { SetShown(!_shown); }
    void Update();

    // The two lines as shown, "" for one not written yet; both "" while hidden.
    std::string Text() const;

private:
    void Build();

    Kiln::World& _world;
    bool _shown;
    Kiln::ObjectRef _root;
    Kiln::Ref<Kiln::TextLabel> _milliseconds;
    Kiln::Ref<Kiln::TextLabel> _rate;
};

} // namespace Varnholt::Play
