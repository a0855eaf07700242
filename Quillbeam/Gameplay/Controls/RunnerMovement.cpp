/*
 * Moves the runner from two sources: forward travel is a velocity given to the agent, while the
 * drag writes the transform directly. DriveAgent runs before ReadPointer, so a change in
 * _isTouching or _fakeRotateAngle shows in the runner's turning one frame later. Positions and
 * turns are computed from the values saved at the press, not added up from frame to frame. Both
 * Move and Rotate end in the base move.
 */
#include "Quillbeam/Gameplay/Controls/RunnerMovement.hpp"

#include "core/Space.hpp"
#include "input/Input.hpp"
#include "navigation/NavigationSystem.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Quillbeam::Gameplay::Controls {

using Definitions::RunnerMovementType;

void RunnerMovement::OnCreate() {
    _agent = GetComponent<Kiln::NavMeshAgent>();
}

void RunnerMovement::OnFirstFrame() {
    SetIsRunning(quickStart);
}

void RunnerMovement::SetIsRunning(bool running) {
    _isRunning = running;
    // Only switching off touches the agent; after switching on, the next DriveAgent writes the
    // velocity.
    if (!running && _agent) {
        _agent->SetVelocity(Kiln::VecZero);
    }
}

void RunnerMovement::OnAfterFrame() {
    DriveAgent();
    if (!IsControlEnabled()) {
        return;
    }
    ReadPointer();
}

void RunnerMovement::DriveAgent() {
    Kiln::NavMeshAgent* agent = _agent.Get();
    if (!agent) {
        return;
    }
    const float speed = agent->speed;
    const Kiln::Vec3 forward = Transform().Forward();
    const Kiln::Vec3 velocity = agent->Velocity();
    switch (type) {
    case RunnerMovementType::Normal:
        // Asks the virtual IsRunning and not the field, so a derived class's answer decides.
        if (IsRunning()) {
            agent->SetVelocity({velocity.x, velocity.y, forward.z * speed});
        }
        break;
    case RunnerMovementType::Rotate:
        if (IsRunning()) {
            agent->SetVelocity({forward.x * speed, velocity.y, forward.z * speed});
        }
        // Outside the running check, so a runner standing still also straightens once the drag is
        // over.
        if (!_isTouching) {
            TurnToward(Kiln::QuatIdentity, speed);
        }
        break;
    case RunnerMovementType::FakeRotate:
        if (IsRunning()) {
            agent->SetVelocity({velocity.x, velocity.y, forward.z * speed});
            // An angle of 0 makes this same call bring the runner back to straight after a swipe.
            TurnToward(Kiln::Space::FromEuler({0, _fakeRotateAngle, 0}), speed);
        }
        break;
    default:
        throw std::out_of_range("type: " + std::to_string(static_cast<int>(type)));
    }
}

void RunnerMovement::TurnToward(const Kiln::Quat& rotation, float speed) {
    // At speed 5 a frame of 0.02 s gives 0.2, a fifth of the way to the target. At speed 8 a frame
    // of 0.2 s gives 3.2, which the clamp cuts to 1, so the turn lands on the target and does not
    // overshoot.
    const float weight = std::clamp(DeltaTime() * speed * 2, 0.0f, 1.0f);
    Transform().SetRotation(Kiln::Space::Nlerp(Transform().Rotation(), rotation, weight));
}

void RunnerMovement::ReadPointer() {
    const Kiln::Input& input = Systems<Kiln::Input>();
    if (input.GetPointerDown()) {
        _startTouchPosition = Kiln::Vec3(input.PointerPosition(), 0);
        _playerStartPosition = Transform().Position();
        _isTouching = true;
    } else if (input.GetPointer()) {
        const float diffX = input.PointerPosition().x - _startTouchPosition.x;
        if (type == RunnerMovementType::Rotate) {
            Rotate(diffX);
        } else {
            Move(diffX);
        }
    } else if (input.GetPointerUp()) {
        if (type == RunnerMovementType::FakeRotate) {
            // Move no longer runs after the release, so a tilt left here would last until the next
            // drag.
            _fakeRotateAngle = 0;
        }
        _isTouching = false;
    }
}

void RunnerMovement::Move(float diffX) {
    if (type == RunnerMovementType::FakeRotate) {
        // A swipe is a change of more than one unit between two held frames. _lastDiff carries over from
        // the drag before, so the first held frame of a drag compares with where that one ended.
        const float swipe = rotateSensivity * diffX;
        // With rotateSensivity 0.5, going from 10 to 14 pixels changes the swipe from 5 to 7 and
        // tilts by maxAngle; going on to 15 changes it by 0.5 and sets the tilt back to 0.
        if (std::abs(swipe - _lastDiff) > 1) {
            _fakeRotateAngle = swipe > _lastDiff ? maxAngle : -maxAngle;
        } else {
            _fakeRotateAngle = 0;
        }
        _lastDiff = swipe;
    }
    const Kiln::Vec3 current = Transform().Position();
    // With moveSensivity 0.5 a drag of 200 pixels puts the target 1 unit from the x held at the
    // press. The current z is used so that the agent's forward progress is kept.
    const Kiln::Vec3 target{_playerStartPosition.x + diffX * 0.01f * moveSensivity, current.y, current.z};
    const Kiln::NavigationSystem* navigation = World().System<Kiln::NavigationSystem>();
    if (!navigation) {
        return;
    }
    const Kiln::NavMeshHit hit = navigation->FindNearestPoint(target, MaxSnapDistance, 1);
    if (!hit.found) {
        return; // off the mesh: the runner stays, and this is no move
    }
    Kiln::Vec3 point = hit.point;
    if (includeAgentOffset && _agent) {
        // The navigation point replaces the whole position, height included, so the agent's offset
        // has to be added again on top of it.
        point.y += _agent->baseOffset;
    }
    Transform().SetPosition(point);
    Movement::Move();
}

void RunnerMovement::Rotate(float angle) {
    // With rotateSensivity 0.5 and maxAngle 45, a drag of 60 pixels gives 30 degrees, and one of
    // 200 gives 100, cut to 45.
    const float yaw = std::min(std::max(rotateSensivity * angle, -maxAngle), maxAngle);
    Transform().SetRotation(Kiln::Space::FromEuler({0, yaw, 0}));
    Movement::Move();
}

} // namespace Quillbeam::Gameplay::Controls
