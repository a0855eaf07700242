/*
 * Turns the phase of touch 0 into calls to Move and Stop, which write the rotation and the agent's
 * velocity and then pass on to the base class. A press only records its position; a moving and a
 * resting finger both drive, so the velocity is rewritten on every held frame. OnCreate looks the
 * agent up once, and without one the character still turns and the base reactions still run.
 */
#include "Quillbeam/Gameplay/Controls/FreeroamMovement.hpp"

#include "core/Space.hpp"
#include "input/Input.hpp"

#include <cmath>

namespace Quillbeam::Gameplay::Controls {

namespace {
constexpr float Pi = 3.1415927f;
} // namespace

void FreeroamMovement::OnCreate() {
    _agent = GetComponent<Kiln::NavMeshAgent>();
}

void FreeroamMovement::OnFrame() {
    if (!IsControlEnabled()) {
        return;
    }
    const Kiln::Input& input = Systems<Kiln::Input>();
    if (input.TouchCount() == 0) {
        return;
    }
    const Kiln::Touch& touch = input.GetTouch(0);
    switch (touch.phase) {
    case Kiln::TouchPhase::Began:
        _firstTouchPosition = touch.position;
        break;
    case Kiln::TouchPhase::Moved:
    case Kiln::TouchPhase::Stationary: {
        // A finger resting on its starting point gives an angle of 0: it heads at -offsetRotation.
        const Kiln::Vec2 drag = touch.position - _firstTouchPosition;
        const float angle = std::atan2(drag.y, drag.x);
        // With offsetRotation 0 a drag of (30, 30) gives atan2 = Pi / 4, so 45 degrees, and the
        // call is Move(-45).
        Move(-(offsetRotation + angle / Pi * 180));
        break;
    }
    case Kiln::TouchPhase::Ended:
    case Kiln::TouchPhase::Canceled:
        Stop();
        break;
    }
}

void FreeroamMovement::Move(float angle) {
    Transform().SetRotation(Kiln::Space::FromEuler({0, angle, 0}));
    if (_agent) {
        // Read after the rotation is set, so the velocity follows the new heading and not the last
        // one. The agent's vertical velocity is carried over.
        const Kiln::Vec3 forward = Transform().Forward();
        const float agentSpeed = _agent->speed;
        _agent->SetVelocity({forward.x * agentSpeed, _agent->Velocity().y, forward.z * agentSpeed});
    }
    Movement::Move();
}

void FreeroamMovement::Stop() {
    if (_agent) {
        _agent->SetVelocity(Kiln::VecZero);
    }
    Movement::Stop();
}

void FreeroamMovement::OnDisable() {
    if (_agent) {
        _agent->SetVelocity(Kiln::VecZero);
    }
}

} // namespace Quillbeam::Gameplay::Controls
