// What a window draws besides the game: the frame-time overlay (shown from the start with --show-fps,
// toggled with the overlay key) and, with --debug-draw, the level editor's shapes and the trigger
// boxes' names, gathered again after every frame.
#pragma once

#include "Varnholt/Play/FrameTimeOverlay.hpp"
#include "Varnholt/Tools/EditorShapes.hpp"
#include "Varnholt/Tools/TriggerNames.hpp"

#include "render/DebugLines.hpp"
#include "scene/World.hpp"

namespace Varnholt::Tools {

class WindowOverlays {
public:
    WindowOverlays(Kiln::World& world, bool debugDraw, bool showFrameTime);

    // Before the engine's frame; `toggleFrameTime` when the overlay key was pressed since the last one.
    void BeforeFrame(bool toggleFrameTime);
    // After the engine's frame, before drawing: the lines to draw over the scene (null: none).
    const Kiln::DebugLines* AfterFrame();

    const Play::FrameTimeOverlay& FrameTime() const { return _frameTime; }

private:
    Kiln::World& _world;
    bool _debugDraw;
    Play::FrameTimeOverlay _frameTime;
    EditorShapes _shapes;
    TriggerNames _names;
    Kiln::DebugLines _lines;
};

} // namespace Varnholt::Tools
