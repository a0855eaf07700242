/*
 * Drives a GLFW window whose callbacks find their DesktopHost through the window's user pointer.
 * Mouse events are converted to game coordinates and collected in _pending, which PollEvents
 * passes on to an Input, while key presses only set flags that the Take methods read and reset.
 * BeginFrame and Present each keep a time of their own, one for the length of the step and one for
 * the frame cap. Before Open succeeds and after Close there is no window, and ShouldClose then
 * answers true.
 */
#include "backends/desktop/DesktopHost.hpp"

#include "backends/gl/GlApi.hpp"
#include "input/ScreenSpace.hpp"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace Kiln {
namespace {

// GLFW is initialised with the first window and kept so to the end of the process: terminating it closes
// the display connection, which unloads the OpenGL driver; the driver's memory, still referenced from the
// driver's own globals until then, would look leaked to the sanitizers' leak check at exit.
bool glfwReady = false;
std::string lastGlfwError;

// The text is copied because GLFW keeps the description valid only until the callback returns, and
// Open reads it later.
void RememberError(int /*code*/, const char* description) {
    lastGlfwError = description ? description : "unknown window system error";
}

DesktopHost& HostOf(GLFWwindow* window) {
    return *static_cast<DesktopHost*>(glfwGetWindowUserPointer(window));
}

// GLFW takes plain function pointers, so the lambdas capture nothing and reach the host through
// HostOf. The user pointer must therefore be set before an event can arrive.
void InstallCallbacks(GLFWwindow* window) {
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        if (button == GLFW_MOUSE_BUTTON_LEFT) {
            HostOf(w).OnMouseButton(button, action);
        }
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) { HostOf(w).OnCursor(x, y); });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) { HostOf(w).OnFocus(focused != 0); });
    glfwSetWindowIconifyCallback(window,
                                 [](GLFWwindow* w, int iconified) { HostOf(w).OnMinimise(iconified != 0); });
    glfwSetKeyCallback(window,
                       [](GLFWwindow* w, int key, int, int action, int) { HostOf(w).OnKey(key, action); });
}

void SetContextHints(const WindowOptions& options) {
    // Hints stay set between windows. Without this reset, a 3.3 core window opened after an OpenGL
    // ES one would still ask for the ES API, since the other branch never sets it.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    if (options.openGlEs) {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    } else {
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        // macOS gives a core context of this version only when it is also forward compatible.
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    }
    // A negative count becomes 0, no multisampling; GLFW would read -1 as "don't care".
    glfwWindowHint(GLFW_SAMPLES, std::max(options.samples, 0));
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
}

} // namespace

DesktopHost::~DesktopHost() {
    Close();
}

bool DesktopHost::Open(const WindowOptions& options) {
    Close();
    // Set before glfwInit, which GLFW allows, so that a failed initialisation also leaves its
    // reason in lastGlfwError.
    glfwSetErrorCallback(RememberError);
    if (!glfwReady && !glfwInit()) {
        _error = "no window system: " + lastGlfwError;
        return false;
    }
    glfwReady = true;
    SetContextHints(options);
    _window = glfwCreateWindow(std::max(options.width, 1), std::max(options.height, 1), options.title.c_str(),
                               nullptr, nullptr);
    if (!_window) {
        _error = std::string("cannot open a window with OpenGL ") +
                 (options.openGlEs ? "ES 3.0" : "3.3 core") + ": " + lastGlfwError;
        Close();
        return false;
    }
    // The order matters: the callbacks dereference the user pointer, and SetVsync acts on the
    // current context, so both must be in place first.
    glfwSetWindowUserPointer(_window, this);
    glfwMakeContextCurrent(_window);
    InstallCallbacks(_window);
    SetVsync(options.vsync);
    _emulateTouch = options.emulateTouch;
    // Taken as focused until the window system says otherwise: a display without a window manager
    // (a virtual one, say) may never give a new window the focus, and that must not pause the game.
    _focused = true;
    _minimised = false;
    // A negative time marks that no frame has begun, so time spent before opening is not counted
    // as a frame.
    _lastFrame = -1;
    _error.clear();
    return true;
}

void DesktopHost::Close() {
    if (_window) {
        // The OpenGL context goes with the window, so objects made in it have to be deleted before
        // this.
        glfwDestroyWindow(_window);
        _window = nullptr;
    }
}

void DesktopHost::MakeCurrent() const {
    if (_window) {
        glfwMakeContextCurrent(_window);
    }
}

void DesktopHost::PollEvents(Input& input) {
    // The callbacks run inside this call and fill _pending, so the loop below already sees this
    // poll's events, in the order they came.
    glfwPollEvents();
    for (const InputEvent& event : _pending) {
        input.Queue(event);
    }
    _pending.clear();
}

bool DesktopHost::ShouldClose() const {
    return !_window || glfwWindowShouldClose(_window);
}

void DesktopHost::RequestClose() {
    if (_window) {
        glfwSetWindowShouldClose(_window, GLFW_TRUE);
    }
}

bool DesktopHost::TakeEscape() {
    return std::exchange(_escape, false);
}

bool DesktopHost::TakeOverlayKey() {
    return std::exchange(_overlayKey, false);
}

bool DesktopHost::TakeReloadKey() {
    return std::exchange(_reloadKey, false);
}

Vec2 DesktopHost::WindowSize() const {
    int width = 0, height = 0;
    if (_window) {
        glfwGetWindowSize(_window, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

Kiln::FramebufferSize DesktopHost::FramebufferSize() const {
    int width = 0, height = 0;
    if (_window) {
        glfwGetFramebufferSize(_window, &width, &height);
    }
    // A minimised window can report 0 by 0; at least one pixel each way keeps sizes and ratios
    // made from this above zero.
    return {std::max(width, 1), std::max(height, 1)};
}

Screen DesktopHost::GameScreen() const {
    return ScreenSpace(WindowSize()).GameScreen();
}

float DesktopHost::BeginFrame() {
    const double now = _clock.Now();
    // The first frame counts as 1/60 s, having no earlier one to measure from. Later ones are
    // measured and then clamped: a stall of 2.5 s comes out as 0.1 s.
    const double elapsed = _lastFrame < 0 ? 1.0 / 60.0 : now - _lastFrame;
    _lastFrame = now;
    return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(LongestFrame)));
}

void DesktopHost::BindWindowFramebuffer() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DesktopHost::Present() {
    if (!_window) {
        return;
    }
    glfwSwapBuffers(_window);
    if (_frameCap > 0) {
        // With a cap of 50, frames are 0.02 s apart: if the last one was presented at 1.000 and it
        // is now 1.012, the thread sleeps 0.008 s. The time is taken again after the sleep, so a
        // late frame is not made up for by shorter ones.
        const double next = _lastPresent + 1.0 / _frameCap;
        const double wait = next - _clock.Now();
        if (wait > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    _lastPresent = _clock.Now();
}

void DesktopHost::SetVsync(bool on) {
    if (_window) {
        // Applies to the context current on this thread, so this window's must be current when
        // vsync is changed.
        glfwSwapInterval(on ? 1 : 0);
    }
}

void DesktopHost::Queue(InputEventKind kind, Vec2 windowPoint) {
    // Converted when the event arrives, with the window size of that moment, so a later resize
    // does not move it.
    _pending.push_back({kind, 0, ScreenSpace(WindowSize()).ToGame(windowPoint)});
}

void DesktopHost::OnMouseButton(int /*button*/, int action) {
    // _buttonDown pairs the events: a second press or a release without a press is dropped, so
    // downs and ups alternate.
    if (action == GLFW_PRESS && !_buttonDown) {
        _buttonDown = true;
        Queue(_emulateTouch ? InputEventKind::TouchDown : InputEventKind::PointerDown, _cursor);
    } else if (action == GLFW_RELEASE && _buttonDown) {
        _buttonDown = false;
        Queue(_emulateTouch ? InputEventKind::TouchUp : InputEventKind::PointerUp, _cursor);
    }
}

void DesktopHost::OnCursor(double x, double y) {
    _cursor = {static_cast<float>(x), static_cast<float>(y)};
    // A finger has no position while it is up, so moves without the button are only remembered in
    // _cursor, where the next press starts.
    if (_emulateTouch) {
        if (_buttonDown) {
            Queue(InputEventKind::TouchMove, _cursor);
        }
        return;
    }
    Queue(InputEventKind::PointerMove, _cursor);
}

void DesktopHost::OnKey(int key, int action) {
    // Key repeats arrive as GLFW_REPEAT, so holding a key sets its flag once.
    if (action != GLFW_PRESS) {
        return;
    }
    if (key == GLFW_KEY_ESCAPE) {
        _escape = true;
    } else if (key == GLFW_KEY_F3) {
        _overlayKey = true;
    } else if (key == GLFW_KEY_F5) {
        _reloadKey = true;
    }
}

} // namespace Kiln
