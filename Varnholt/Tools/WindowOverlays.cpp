/*
 * Brackets the engine's frame: the frame-time overlay is updated before it, the trigger names and
 * editor shapes after it.
 */
#include "Varnholt/Tools/WindowOverlays.hpp"

namespace Varnholt::Tools {

WindowOverlays::WindowOverlays(Kiln::World& world, bool debugDraw, bool showFrameTime)
    : _world(world), _debugDraw(debugDraw), _frameTime(world, showFrameTime) {}

void WindowOverlays::BeforeFrame(bool toggleFrameTime) {
    if (toggleFrameTime) {
        _frameTime.Toggle();
    }
    _frameTime.Update();
}

const Kiln::DebugLines* WindowOverlays::AfterFrame() {
    if (!_debugDraw) {
        return nullptr;
    }
    _names.Update(_world);
    _shapes.Gather(_world, _lines);
    // Points to a member, so the result is usable only while this object lives.
    return &_lines;
}

} // namespace Varnholt::Tools
