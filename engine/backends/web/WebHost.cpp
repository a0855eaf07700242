/*
 * Connects a canvas to the game: browser callbacks turn events into game input and queue it in
 * _pending, and PollEvents hands the queue over after measuring the canvas. Open comes first,
 * since it creates the context and registers the callbacks with this host as their user data. The
 * measured CSS size places the input and shapes the game screen; times the drawing scale, it sizes
 * the drawing buffer. BeginFrame feeds that scale, so a new scale reaches the canvas at the next
 * PollEvents.
 */
#include "backends/web/WebHost.hpp"

#include "backends/gl/GlApi.hpp"
#include "input/ScreenSpace.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace Kiln {

namespace {

WebHost& HostOf(void* userData) {
    return *static_cast<WebHost*>(userData);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    InputEventKind kind = InputEventKind::TouchMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        kind = InputEventKind::TouchDown;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        kind = InputEventKind::TouchUp;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        kind = InputEventKind::TouchCancel;
    }
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did not cause it; without this test a second finger's
        // touch would press the first one again.
        if (touch.isChanged) {
            const Vec2 point{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
            HostOf(userData).OnTouches(kind, static_cast<int>(touch.identifier), point);
        }
    }
    // No scrolling, zooming or made-up mouse events; a cancel has no default to prevent (the browser
    // complains about trying).
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* event, void* userData) {
    // Only the primary button presses and releases. Moves pass whatever `button` says, because
    // OnMouse takes the held state from `buttons`.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    InputEventKind kind = InputEventKind::PointerMove;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        kind = InputEventKind::PointerDown;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        kind = InputEventKind::PointerUp;
    }
    const Vec2 point{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    HostOf(userData).OnMouse(kind, point, (event->buttons & 1) != 0);
    return EM_TRUE;
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    HostOf(userData).OnVisibility(event->hidden == EM_FALSE);
    return EM_FALSE;
}

EM_BOOL OnFocusEvent(int type, const EmscriptenFocusEvent*, void* userData) {
    HostOf(userData).OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

// The page's safe-area insets in CSS pixels (left, right, top, bottom), read through the padding of a
// hidden element of our own that fills the page; its computed style is live, so it is looked up once.
EM_JS(void, kiln_web_safe_area, (float* out), {
    var style = Module.kilnSafeArea;
    if (!style) {
        var probe = document.createElement("div");
        // Script cannot read env() values directly; as padding they come back from the computed
        // style as text such as "44px", which parseFloat turns into 44.
        probe.style.cssText = "position:fixed;inset:0;visibility:hidden;pointer-events:none;" +
                              "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
                              "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
        style = Module.kilnSafeArea = getComputedStyle(probe);
    }
    HEAPF32[out >> 2] = parseFloat(style.paddingLeft) || 0;
    HEAPF32[(out >> 2) + 1] = parseFloat(style.paddingRight) || 0;
    HEAPF32[(out >> 2) + 2] = parseFloat(style.paddingTop) || 0;
    HEAPF32[(out >> 2) + 3] = parseFloat(style.paddingBottom) || 0;
});

ScreenInsets ReadSafeArea() {
    float sides[4] = {0, 0, 0, 0};
    kiln_web_safe_area(sides);
    return {.left = sides[0], .right = sides[1], .top = sides[2], .bottom = sides[3]};
}

void ListenToCanvas(const char* canvas, WebHost* host) {
    emscripten_set_touchstart_callback(canvas, host, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, host, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, host, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, host, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, host, EM_TRUE, OnMouseEvent);
    // Moves and releases outside the canvas still belong to a drag that started on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, host, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, host, EM_TRUE, OnMouseEvent);
    emscripten_set_visibilitychange_callback(host, EM_TRUE, OnVisibilityEvent);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, OnFocusEvent);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, host, EM_TRUE, OnFocusEvent);
}

} // namespace

WebHost::~WebHost() {
    if (_context > 0) {
        // The callbacks hold a raw pointer to this host, so they must go before it does. The call
        // removes every listener registered through emscripten's HTML5 API, not just this host's.
        emscripten_html5_remove_all_event_listeners();
        emscripten_webgl_destroy_context(_context);
    }
}

bool WebHost::Open(const std::string& canvas) {
    _canvas = canvas;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_TRUE; // the page's test reads the pixels back
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(_canvas.c_str(), &attributes);
    // Zero or a negative handle means failure. _context then stays 0 and the destructor has
    // nothing to undo.
    if (context <= 0) {
        _error = "this browser has no WebGL 2";
        return false;
    }
    _context = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    ListenToCanvas(_canvas.c_str(), this);
    // Measured at once, so the sizes are known before the first PollEvents.
    FollowCanvasSize();
    return true;
}

void WebHost::FollowCanvasSize() {
    double width = 1, height = 1;
    emscripten_get_element_css_size(_canvas.c_str(), &width, &height);
    // A canvas laid out with no area counts as 1 by 1, which keeps the size given to ScreenSpace
    // above zero.
    _cssSize = {static_cast<float>(std::max(width, 1.0)), static_cast<float>(std::max(height, 1.0))};
    _cssInsets = ReadSafeArea();
    // Read on every call, so a zoom or a move to another screen needs no listener; an unchanged
    // ratio returns early.
    _scale.SetDevicePixelRatio(static_cast<float>(emscripten_get_device_pixel_ratio()));
    const double scale = _scale.Scale();
    // Rounds to the nearest pixel: 375 CSS pixels at a scale of 1.25 are 468.75, drawn as 469.
    const FramebufferSize drawing{std::max(1, static_cast<int>(width * scale + 0.5)),
                                  std::max(1, static_cast<int>(height * scale + 0.5))};
    // Setting a canvas's size clears it even when the numbers are the same, so it is done only on
    // a change.
    if (drawing.width != _drawing.width || drawing.height != _drawing.height) {
        emscripten_set_canvas_element_size(_canvas.c_str(), drawing.width, drawing.height);
        _drawing = drawing;
    }
}

void WebHost::PollEvents(Input& input) {
    FollowCanvasSize();
    for (const InputEvent& event : _pending) {
        input.Queue(event);
    }
    _pending.clear();
}

Screen WebHost::GameScreen() const {
    const ScreenSpace space(_cssSize);
    Screen screen = space.GameScreen();
    const float scale = space.Scale();
    // The insets are in CSS pixels and the screen in game pixels: at a scale of 0.5, an inset of
    // 44 becomes 22.
    screen.SetInsets({.left = _cssInsets.left * scale,
                      .right = _cssInsets.right * scale,
                      .top = _cssInsets.top * scale,
                      .bottom = _cssInsets.bottom * scale});
    return screen;
}

float WebHost::BeginFrame() {
    const double now = emscripten_get_now() / 1000.0;
    // The first frame has no predecessor and gives 0, which the drawing scale does not count.
    const double elapsed = _lastFrame < 0 ? 0.0 : now - _lastFrame;
    _lastFrame = now;
    // Gets the time before the clamp: a frame of 0.3 s counts as 0.3 here, while the caller
    // receives 0.1.
    _scale.Count(static_cast<float>(elapsed));
    return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(LongestFrame)));
}

void WebHost::BindCanvasFramebuffer() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WebHost::OnTouches(InputEventKind kind, int id, Vec2 cssPoint) {
    // Converted on arrival, with the canvas size last measured, so a later resize does not move
    // events already queued.
    _pending.push_back({kind, id, ScreenSpace(_cssSize).ToGame(cssPoint)});
}

void WebHost::OnMouse(InputEventKind kind, Vec2 cssPoint, bool buttonDown) {
    // Releases are heard on the whole document, so one whose press began off the canvas arrives
    // too; without a press it is dropped.
    if (kind == InputEventKind::PointerUp && !_mouseDown) {
        return;
    }
    // A move can clear the flag but not set it: a button already held when the pointer reaches the
    // canvas does not become a drag.
    _mouseDown = kind == InputEventKind::PointerMove ? (_mouseDown && buttonDown)
                                                     : kind == InputEventKind::PointerDown;
    _pending.push_back({kind, 0, ScreenSpace(_cssSize).ToGame(cssPoint)});
}

void WebHost::OnVisibility(bool visible) {
    SetActive(visible, _focused);
}

void WebHost::OnFocus(bool focused) {
    SetActive(_visible, focused);
}

void WebHost::SetActive(bool visible, bool focused) {
    const bool wasActive = Active();
    _visible = visible;
    _focused = focused;
    // Only the step from active to inactive calls back, so a page that loses focus and is then
    // hidden reports once. The flags are set beforehand, so Active() is already false inside the
    // callback.
    if (wasActive && !Active() && _onLeave) {
        _onLeave();
    }
}

} // namespace Kiln
