/*
 * Turns queued raw events into one frame's pointer, touch and UI press state. BeginFrame clears
 * the last frame's edges, applies the queue in order, then rebuilds the visible touches from the
 * tracked fingers. Mouse events and an unhidden primary finger go through the same press, move and
 * release steps, so they share one pointer. Hidden presses are still tracked, but their edges go
 * to the UI list.
 */
#include "input/Input.hpp"

#include <algorithm>

namespace Kiln {
namespace {

// Room for the events of a busy frame and for ten fingers, so that normal play never grows a list.
constexpr std::size_t reservedEvents = 64;
constexpr std::size_t reservedFingers = 10;

// Has static storage because GetTouch returns it by reference.
const Touch noTouch{};

} // namespace

Input::Input() {
    _queue.reserve(reservedEvents);
    _fingers.reserve(reservedFingers);
    _touches.reserve(reservedFingers);
    _uiPresses.reserve(reservedFingers);
}

void Input::Queue(const InputEvent& event) {
    _queue.push_back(event);
}

void Input::BeginFrame() {
    StartFrame();
    // The press filter runs inside this loop and must not call Queue: growing the vector would
    // invalidate the iteration.
    for (const InputEvent& event : _queue) {
        Apply(event);
    }
    _queue.clear();
    PublishTouches();
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        return noTouch;
    }
    return _touches[static_cast<std::size_t>(index)];
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") {
        return _pointer.motionX * PointerAxisScale;
    }
    return 0;
}

// Forgets last frame's edges: fingers that showed their end are dropped, a lift carried over from the
// frame of the press shows now, and every finger starts measuring its motion from where it is.
void Input::StartFrame() {
    _uiPresses.clear();
    _pointer.wentDown = false;
    _pointer.wentUp = false;
    _pointer.motionX = 0;
    // Must run before pending lifts are promoted below; otherwise they would be erased here
    // without their end phase ever being published.
    std::erase_if(_fingers, [](const Finger& finger) { return finger.state == FingerState::Lifted; });
    for (Finger& finger : _fingers) {
        if (finger.state == FingerState::LiftPending) {
            finger.state = FingerState::Lifted;
        }
        finger.began = false;
        finger.frameStart = finger.position;
    }
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEventKind::PointerDown:
        if (!_pointer.pressed) { // asked only for a press that will take effect
            PressPointer(event.position, BelongsToUi(event.position));
        }
        break;
    case InputEventKind::PointerMove:
        MovePointer(event.position);
        break;
    case InputEventKind::PointerUp:
        ReleasePointer(event.position);
        break;
    case InputEventKind::TouchDown:
        FingerDown(event.id, event.position);
        break;
    case InputEventKind::TouchMove:
        FingerMove(event.id, event.position);
        break;
    case InputEventKind::TouchUp:
        FingerLift(event.id, event.position, TouchPhase::Ended);
        break;
    case InputEventKind::TouchCancel:
        FingerLift(event.id, event.position, TouchPhase::Canceled);
        break;
    }
}

void Input::PressPointer(Vec2 position, bool hidden) {
    if (_pointer.pressed) {
        return;
    }
    _pointer.position = position;
    _pointer.pressed = true;
    _pointer.hidden = hidden;
    if (hidden) {
        _uiPresses.push_back({PointerId, position, TouchPhase::Began});
    } else {
        _pointer.wentDown = true;
    }
}

void Input::MovePointer(Vec2 position) {
    // Moves within a frame add up: x going 10, 14, 11 gives 4 - 3 = 1 pixel, which reads as 0.1 on
    // the axis. A hidden press adds nothing but still updates the position, so the first move
    // after it doesn't jump.
    if (!(_pointer.pressed && _pointer.hidden)) {
        _pointer.motionX += position.x - _pointer.position.x;
    }
    _pointer.position = position;
}

void Input::ReleasePointer(Vec2 position) {
    if (!_pointer.pressed) {
        return;
    }
    // Comes before pressed is cleared, because MovePointer checks it to keep a hidden press's last
    // motion off the axis.
    MovePointer(position);
    _pointer.pressed = false;
    if (_pointer.hidden) {
        _uiPresses.push_back({PointerId, position, TouchPhase::Ended});
        _pointer.hidden = false;
    } else {
        _pointer.wentUp = true;
    }
}

void Input::FingerDown(int id, Vec2 position) {
    if (FindDownFinger(id) != nullptr) {
        return; // a second press of a finger that is down: the source lost its lift; keep the first
    }
    Finger finger;
    finger.id = id;
    finger.position = position;
    finger.frameStart = position;
    finger.began = true;
    finger.hidden = BelongsToUi(position);
    // Asked before the finger joins the list, or it would find itself down and never be primary.
    finger.primary = !AnyFingerDown();
    _fingers.push_back(finger);
    if (finger.hidden) {
        _uiPresses.push_back({id, position, TouchPhase::Began});
    } else if (finger.primary) {
        // Has no effect while the mouse button already holds the pointer down.
        PressPointer(position, false);
    }
}

void Input::FingerMove(int id, Vec2 position) {
    Finger* finger = FindDownFinger(id);
    if (finger == nullptr) {
        return;
    }
    finger->position = position;
    if (finger->primary && !finger->hidden) {
        MovePointer(position);
    }
}

void Input::FingerLift(int id, Vec2 position, TouchPhase phase) {
    Finger* finger = FindDownFinger(id);
    if (finger == nullptr) {
        return;
    }
    finger->position = position;
    finger->endPhase = phase;
    // A finger pressed and lifted in frame 5 is published as Began in 5, becomes Lifted at the
    // start of 6 and shows its end phase there, and is erased at the start of 7.
    finger->state = finger->began ? FingerState::LiftPending : FingerState::Lifted;
    if (finger->hidden) {
        _uiPresses.push_back({id, position, phase});
    } else if (finger->primary) {
        ReleasePointer(position);
    }
}

// Matches only fingers still down, since a quick second tap can leave an older, lifted entry with
// the same id in the list. The pointer is valid only until the list next changes.
Input::Finger* Input::FindDownFinger(int id) {
    auto found = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& finger) {
        return finger.id == id && finger.state == FingerState::Down;
    });
    return found == _fingers.end() ? nullptr : &*found;
}

bool Input::AnyFingerDown() const {
    return std::any_of(_fingers.begin(), _fingers.end(),
                       [](const Finger& finger) { return finger.state == FingerState::Down; });
}

void Input::PublishTouches() {
    _touches.clear();
    for (const Finger& finger : _fingers) {
        if (finger.hidden) {
            continue;
        }
        // The order of the tests matters: an end outranks motion, and a pending lift still has
        // began set, so it shows Began first.
        TouchPhase phase = TouchPhase::Stationary;
        if (finger.state == FingerState::Lifted) {
            phase = finger.endPhase;
        } else if (finger.began) {
            phase = TouchPhase::Began;
        } else if (finger.position != finger.frameStart) {
            phase = TouchPhase::Moved;
        }
        _touches.push_back({finger.id, finger.position, finger.position - finger.frameStart, phase});
    }
}

} // namespace Kiln
