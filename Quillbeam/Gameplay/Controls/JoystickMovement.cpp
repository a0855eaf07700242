/*
 * Splits the joystick between two callbacks: the frame update stores the press point, the held
 * point and isTouching, and the physics step turns them into a velocity and a knob position.
 * OnCreate has to run first, since it fetches the one body to drive, agent or rigid body, or marks
 * the joystick inert. A release goes straight from the pointer reading to Stop, which halts that
 * body before the base reaction runs.
 */
#include "Quillbeam/Gameplay/Controls/JoystickMovement.hpp"

#include "core/Log.hpp"
#include "input/Input.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace Quillbeam::Gameplay::Controls {

using Definitions::JoystickMovementType;

namespace {

// v itself when it is no longer than maxLength, else v in the same direction with that length.
Kiln::Vec2 ClampLength(Kiln::Vec2 v, float maxLength) {
    const float length = glm::length(v);
    // A drag of (30, 40) has length 50: with maxLength 1 it becomes (0.6, 0.8), with maxLength 100
    // it comes back unchanged. The test for a length above 0 keeps a zero vector out of the
    // division.
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

void PlaceAt(const Kiln::ObjectRef& object, Kiln::Vec2 point) {
    if (object) {
        object->Transform().SetPosition({point.x, point.y, 0});
    }
}

} // namespace

std::optional<std::string> JoystickMovement::ContentProblem() const {
    if (useNavMesh && type != JoystickMovementType::XZ) {
        return fmt::format("{}: JoystickMovement.type {} drives a rigid body, so useNavMesh must be off; the "
                           "joystick moves nothing",
                           Object().Name(), Kiln::EnumName(type));
    }
    return std::nullopt;
}

void JoystickMovement::OnCreate() {
    if (const auto problem = ContentProblem()) {
        // Both callbacks test this flag first, so bad settings are logged once here and not on
        // every frame.
        _inert = true;
        Kiln::Log::Error(*problem, Object().Name());
        return;
    }
    if (useNavMesh) {
        _navMeshAgent = GetComponent<Kiln::NavMeshAgent>();
    } else {
        _rigidbody = GetComponent<Kiln::Rigidbody>();
    }
    if (joystickOuterCircle) {
        _outerCircleRectTransform = joystickOuterCircle->GetComponent<Kiln::RectTransform>();
    }
}

void JoystickMovement::OnFrame() {
    if (_inert || !IsControlEnabled()) {
        return;
    }
    ReadPointer();
}

void JoystickMovement::ReadPointer() {
    const Kiln::Input& input = Systems<Kiln::Input>();
    if (input.GetPointerDown()) {
        _pointA = input.PointerPosition();
        PlaceAt(joystickCircle, _pointA);
        PlaceAt(joystickOuterCircle, _pointA);
        SetShown(true);
        isTouching = true;
    } else if (input.GetPointer() && isTouching) {
        // Held and released states count only after a press seen by this method. A finger that is
        // already down when control is switched on therefore starts no drag.
        _pointB = input.PointerPosition();
    } else if (input.GetPointerUp() && isTouching) {
        isTouching = false;
        SetShown(false);
        Stop();
    }
}

// Runs whatever IsControlEnabled says, while a drag is in progress.
void JoystickMovement::OnPhysicsStep() {
    if (_inert || !isTouching) {
        return;
    }
    const Kiln::Vec2 delta = _pointB - _pointA;
    // A ring 200 wide lets the knob travel 100. Without a ring the travel is 0, which clamps the
    // offset to zero and keeps the knob on the press point.
    const float travel = _outerCircleRectTransform ? _outerCircleRectTransform->Rect().width * 0.5f : 0.0f;
    const Kiln::Vec2 knobOffset = ClampLength(delta, travel);
    // The same drag is clamped twice: with a travel of 100, a drag of (150, 0) puts the knob at
    // (100, 0) from the centre while the direction is (1, 0).
    Move(ClampLength(delta, 1));
    PlaceAt(joystickCircle, _pointA + knobOffset);
}

void JoystickMovement::Move(Kiln::Vec2 direction) {
    const float dx = direction.x;
    const float dy = direction.y;
    switch (type) {
    case JoystickMovementType::XZ:
        if (useNavMesh) {
            if (_navMeshAgent) {
                const float agentSpeed = _navMeshAgent->speed;
                _navMeshAgent->SetVelocity({agentSpeed * dx, 0, agentSpeed * dy});
            }
        } else if (_rigidbody) {
            _rigidbody->SetVelocity({speed * dx, 0, speed * dy});
        }
        break;
    case JoystickMovementType::XY:
        if (_rigidbody) {
            _rigidbody->SetVelocity({speed * dx, speed * dy, 0});
        }
        break;
    case JoystickMovementType::YZ:
        if (_rigidbody) {
            // The screen's horizontal goes to z here and its vertical to y: speed 5 and direction
            // (0.6, 0.8) give (0, 4, 3).
            _rigidbody->SetVelocity({0, speed * dy, speed * dx});
        }
        break;
    default:
        // ContentProblem rejects an unknown type only together with useNavMesh, so with a rigid
        // body it gets as far as the first driven step and throws before the base move.
        throw std::out_of_range("type: " + std::to_string(static_cast<int>(type)));
    }
    Movement::Move();
}

void JoystickMovement::Stop() {
    // Chooses by useNavMesh alone, as OnCreate does, so the body halted is the one that was
    // fetched. The type does not matter for a zero velocity.
    if (useNavMesh) {
        if (_navMeshAgent) {
            _navMeshAgent->SetVelocity(Kiln::VecZero);
        }
    } else if (_rigidbody) {
        _rigidbody->SetVelocity(Kiln::VecZero);
    }
    Movement::Stop();
}

void JoystickMovement::OnDisable() {
    SetShown(false);
}

void JoystickMovement::SetShown(bool shown) {
    for (const Kiln::ObjectRef* object : {&joystickCircle, &joystickOuterCircle}) {
        if (*object) {
            (*object)->SetActive(shown);
        }
    }
}

} // namespace Quillbeam::Gameplay::Controls
