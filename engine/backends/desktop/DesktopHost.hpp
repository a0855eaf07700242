// The desktop window: one GLFW window with an OpenGL 3.3 core context (or OpenGL ES 3.0, the browsers'
// kind, on request), its input and its frame pacing.
//
// - Input: mouse presses, moves and releases become the engine's InputEvents in game pixels (through
//   ScreenSpace, from the window's own coordinates, so high-DPI screens give the same game pixels);
//   with touch emulation the left button drives finger 0 instead of the pointer.
// - The screen: GameScreen() is the window in game pixels (1080 on its shorter side), for the engine's
//   Screen; FramebufferSize() is the device pixels to draw into, which differ on high-DPI displays.
// - Pause: the host tells whether the window has focus and whether it is minimised, and remembers an
//   Escape press until it is taken, so that the game can pause. An F3 press (the overlay key, which
//   shows or hides the frame-time overlay) and an F5 press (the reload key: the content is read again)
//   are remembered the same way.
// - Frames: BeginFrame() gives the wall-clock time since the previous frame (clamped, so a stall or a
//   debugger stop does not fling the simulation forward); Present() shows the frame, waiting for the
//   display when vsync is on, and sleeps to a frame-rate cap when one is set.
//
// Opening fails (Open returns false and LastError says why) when there is no display or no suitable
// OpenGL. The GLFW library is initialised with the first host and stays so until the process ends.
#pragma once

#include "backends/desktop/WindowOptions.hpp"
#include "backends/gl/GlRenderer.hpp"
#include "core/WallClock.hpp"
#include "input/Input.hpp"
#include "input/Screen.hpp"

#include <string>
#include <vector>

struct GLFWwindow;

namespace Kiln {

class DesktopHost {
public:
    static constexpr float LongestFrame = 0.1f; // seconds: a longer frame counts as this long

    DesktopHost() = default;
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return _window != nullptr; }
    const std::string& LastError() const { return _error; }
    // Makes this window's context the current one (Open does; needed again after another window's).
    void MakeCurrent() const;

    // Handles the window system's events; input goes to `input` (queued for its next BeginFrame).
    void PollEvents(Input& input);
    bool ShouldClose() const;
    void RequestClose();

    bool Focused() const { return _focused; }
    bool Minimised() const { return _minimised; }
    // True once after Escape was pressed.
    bool TakeEscape();
    // True once after F3 (the overlay key) was pressed.
    bool TakeOverlayKey();
    // True once after F5 (the reload key) was pressed.
    bool TakeReloadKey();
    void SetTouchEmulation(bool emulate) { _emulateTouch = emulate; }

    Vec2 WindowSize() const;                       // in the desktop's units
    Kiln::FramebufferSize FramebufferSize() const; // device pixels
    Screen GameScreen() const;                     // game pixels

    // Seconds since the last BeginFrame (0 at the first), at most LongestFrame.
    float BeginFrame();
    // Binds the window's framebuffer (after an offscreen capture, say).
    void BindWindowFramebuffer() const;
    void Present();
    // 0: no cap (vsync alone paces the frames).
    void SetFrameCap(int framesPerSecond) { _frameCap = framesPerSecond; }
    void SetVsync(bool on);

    // Internal: the window system's callbacks land here.
    void OnMouseButton(int button, int action);
    void OnCursor(double x, double y);
    void OnFocus(bool focused) { _focused = focused; }
    void OnMinimise(bool minimised) { _minimised = minimised; }
    void OnKey(int key, int action);

private:
    void Queue(InputEventKind kind, Vec2 windowPoint);

    GLFWwindow* _window = nullptr;
    std::string _error;
    std::vector<InputEvent> _pending; // events from the callbacks of the current poll
    Vec2 _cursor{0, 0};
    bool _buttonDown = false;
    bool _emulateTouch = false;
    bool _focused = true;
    bool _minimised = false;
    bool _escape = false;
    bool _overlayKey = false;
    bool _reloadKey = false;
    int _frameCap = 0;
    WallClock _clock;
    double _lastFrame = -1;
    double _lastPresent = 0;
};

} // namespace Kiln
