// Input: the pointer, touch and axis state that game code reads, one per running world.
//
// A source (a window or browser backend, or a scripted InputTimeline) queues raw InputEvents at any time;
// BeginFrame() applies the events queued since the last frame, in order, and computes this frame's state.
// Between two BeginFrame() calls the state does not change, so every component sees the same frame.
//
// Rules:
// - The pointer is one primary button, shared by the mouse and the primary finger. A press while it is
//   already down is ignored, and so is a release while it is up. A press and its release queued for the same
//   frame both show: down and up are true in that frame and the pointer is not held at its end.
// - A press places the pointer; only moves (and the position of a release) count as pointer motion. The
//   axis "Mouse X" is this frame's horizontal pointer motion in pixels times 0.1; any other name reads 0.
// - The primary finger (the one that went down while no other finger was down) also drives the pointer,
//   until it lifts; fingers added while it is down drive only their own touches.
// - Touch phases: Began in the frame the finger went down, then Moved or Stationary, then Ended or
//   Canceled in the frame it lifted; the next frame it is gone. A finger that goes down and lifts within
//   one frame shows Began in that frame and its end in the next, so that neither is lost.
// - A press that begins where the press filter says a button is belongs to the UI: until it is released,
//   that press (the pointer's button or that finger, its motion included) does not show in the state game
//   code reads. Its down and up are reported through UiPresses() for the frame instead.
//
// Positions are game pixels (see ScreenSpace), origin at the bottom left. In steady state BeginFrame()
// allocates nothing: all lists keep their capacity from frame to frame.
#pragma once

#include "core/Types.hpp"
#include "input/InputEvent.hpp"
#include "input/Touch.hpp"
#include "input/UiPress.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace Kiln {

class Input {
public:
    // True when a press at this screen point belongs to the UI (a button is under it).
    using PressFilter = std::function<bool(Vec2 screenPos)>;

    static constexpr int PointerId = -1;            // UiPress id of the pointer's button
    static constexpr float PointerAxisScale = 0.1f; // "Mouse X" per pixel of motion

    Input();

    void Queue(const InputEvent& event);
    void BeginFrame();

    bool GetPointerDown() const { return _pointer.wentDown; }
    bool GetPointer() const { return _pointer.pressed && !_pointer.hidden; }
    bool GetPointerUp() const { return _pointer.wentUp; }
    Vec2 PointerPosition() const { return _pointer.position; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // An index outside [0, TouchCount()) gives an empty touch (finger id -1, phase Canceled).
    const Touch& GetTouch(int index) const;

    float GetAxis(std::string_view name) const;

    void SetPressFilter(PressFilter filter) { _pressFilter = std::move(filter); }
    const std::vector<UiPress>& UiPresses() const { return _uiPresses; }

private:
    enum class FingerState { Down, LiftPending, Lifted };

    struct Finger {
        int id = 0;
        Vec2 position{0, 0};
        Vec2 frameStart{0, 0}; // position when this frame began (the press position in its first frame)
        FingerState state = FingerState::Down;
        TouchPhase endPhase = TouchPhase::Ended;
        bool began = false;   // went down this frame
        bool hidden = false;  // owned by the UI
        bool primary = false; // drives the pointer
    };

    struct Pointer {
        Vec2 position{0, 0};
        float motionX = 0;
        bool pressed = false;
        bool hidden = false;
        bool wentDown = false;
        bool wentUp = false;
    };

    void StartFrame();
    void Apply(const InputEvent& event);
    void PublishTouches();

    bool BelongsToUi(Vec2 position) const { return _pressFilter && _pressFilter(position); }
    void PressPointer(Vec2 position, bool hidden);
    void MovePointer(Vec2 position);
    void ReleasePointer(Vec2 position);

    void FingerDown(int id, Vec2 position);
    void FingerMove(int id, Vec2 position);
    void FingerLift(int id, Vec2 position, TouchPhase phase);
    Finger* FindDownFinger(int id);
    bool AnyFingerDown() const;

    std::vector<InputEvent> _queue;
    std::vector<Finger> _fingers; // in order of their press
    std::vector<Touch> _touches;  // the fingers game code sees, rebuilt every frame
    std::vector<UiPress> _uiPresses;
    Pointer _pointer;
    PressFilter _pressFilter;
};

} // namespace Kiln
