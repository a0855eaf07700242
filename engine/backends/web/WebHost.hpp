// The page host: the game's canvas in a browser page, its WebGL 2 context, its input and its frames.
//
// - Context: a WebGL 2 (OpenGL ES 3.0) context on the canvas, made through emscripten's HTML5 API.
//   Open fails (LastError says why) where the browser has no WebGL 2; the page then shows its message.
// - Size: the canvas fills the page and follows rotations. The game's screen comes from its CSS size
//   alone; the drawing buffer is that size times the drawing scale (DrawingScale: the device-pixel ratio,
//   at most 2, lowered while frames run long), so a dense screen is sharp without costing every frame.
// - Safe area: the page's safe-area insets (env(safe-area-inset-*): a notch, rounded corners) become the
//   game screen's insets, which the UI keeps its panels clear of.
// - Input: touches are taken from the browser's touch events alone (their default, which includes the
//   mouse events a browser makes up from touches, is cancelled), so one finger is one touch. Mouse
//   input drives the pointer as on the desktop. Positions go to game pixels through ScreenSpace.
// - Pause: the host tells whether the page is visible and has focus, and calls the OnLeave callback the
//   moment the page is hidden or loses focus (from the browser's event, between frames: a hidden page
//   gets no more frames), so that the game pauses at once and stays paused until the player resumes.
// - Frames: BeginFrame() gives the seconds since the previous frame, at most LongestFrame, so a long
//   hidden time does not fling the simulation forward; the drawing scale counts each frame's real time.
#pragma once

#include "backends/gl/GlRenderer.hpp"
#include "backends/web/DrawingScale.hpp"
#include "input/Input.hpp"
#include "input/Screen.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Kiln {

class WebHost {
public:
    static constexpr float LongestFrame = 0.1f;

    WebHost() = default;
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // `canvas`: the CSS selector of the page's canvas, "#canvas" say.
    bool Open(const std::string& canvas);
    const std::string& LastError() const { return _error; }

    // Moves the input gathered since the last call into `input`, and follows the canvas's size.
    void PollEvents(Input& input);

    bool Active() const { return _visible && _focused; }
    // Called whenever the page stops being active (hidden, or lost focus).
    void OnLeave(std::function<void()> callback) { _onLeave = std::move(callback); }

    Vec2 CanvasSize() const { return _cssSize; } // CSS pixels
    FramebufferSize DrawingSize() const { return _drawing; }
    Screen GameScreen() const;

    float BeginFrame();
    void BindCanvasFramebuffer() const;

    // Internal: the browser's callbacks land here.
    void OnTouches(InputEventKind kind, int id, Vec2 cssPoint);
    void OnMouse(InputEventKind kind, Vec2 cssPoint, bool buttonDown);
    void OnVisibility(bool visible);
    void OnFocus(bool focused);

private:
    void FollowCanvasSize();
    void SetActive(bool visible, bool focused);

    std::string _canvas;
    std::string _error;
    int _context = 0;
    std::vector<InputEvent> _pending;
    Vec2 _cssSize{1, 1};
    ScreenInsets _cssInsets;
    DrawingScale _scale;
    FramebufferSize _drawing{1, 1};
    bool _mouseDown = false;
    bool _visible = true;
    bool _focused = true;
    std::function<void()> _onLeave;
    double _lastFrame = -1;
};

} // namespace Kiln
