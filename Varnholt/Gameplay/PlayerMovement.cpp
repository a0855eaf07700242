#include "Varnholt/Gameplay/PlayerMovement.hpp"

#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "input/Input.hpp"
#include "physics/Rigidbody.hpp"

#include <algorithm>
#include <cmath>

namespace Varnholt::Gameplay {

namespace {
// The frame the drag's units are tuned for.
constexpr float NominalFrameTime = 1.0f / 60.0f;

const Data::GameData::PlayerSettings& Settings() {
    return Data::GameData::Instance().playerSettings;
}
} // namespace

void PlayerMovement::OnCreate() {
    _player = GetComponent<Player>();
    _rigidbody = GetComponent<Kiln::Rigidbody>();
}

void PlayerMovement::OnFirstMove() {
    _isMoving = true;
}

void PlayerMovement::SetIsMoving(bool isMoving) {
    _isMoving = isMoving;
    if (isMoving) {
        return;
    }
    if (_rigidbody) {
        _rigidbody->SetVelocity(Kiln::VecZero);
    }
    if (_player && _player->multiplierStack) {
        _player->multiplierStack->RotateObjects(Kiln::VecZero);
    }
}

void PlayerMovement::OnAfterFrame() {
    if (_isMoving && _rigidbody) {
        // Also clears the sideways velocity of the previous frame.
        const Kiln::Vec3 velocity = _rigidbody->Velocity();
        _rigidbody->SetVelocity({0.0f, velocity.y, Transform().Forward().z * Settings().speed});
    }
    if (!_isControlEnabled) {
        return;
    }
    ReadPointer();
}

// A drag is the finger's motion during one frame, and it becomes a velocity: a frame twice as long holds
// twice the motion, which would steer twice as fast. Scaling it to the motion of a nominal frame makes the
// same finger speed steer the same at any frame rate. The factor is exactly 1 at the nominal frame. A frame
// time that is zero, negative or not finite tells nothing about the frame: the drag is taken as it is.
float PlayerMovement::DragScale(float frameTime) {
    if (!(frameTime > 0) || !std::isfinite(frameTime)) {
        return 1.0f;
    }
    const float scale = NominalFrameTime / frameTime;
    return std::isfinite(scale) ? scale : 1.0f;
}

void PlayerMovement::ReadPointer() {
    const Kiln::Input& input = Systems<Kiln::Input>();
    if (input.GetPointerDown()) {
        _isTouching = true; // the frame of the press never moves the runner
    } else if (input.GetPointer()) {
        const float scale = DragScale(DeltaTime());
        if (input.TouchCount() > 0) {
            Move(input.GetTouch(0).deltaPosition.x / TouchPixelsPerUnit * scale);
        } else {
            Move(input.GetAxis("Mouse X") * scale);
        }
    } else if (input.GetPointerUp()) {
        _isTouching = false;
        if (_player && _player->multiplierStack) {
            _player->multiplierStack->RotateObjects(Kiln::VecZero);
        }
    }
}

void PlayerMovement::Move(float diffX) {
    const float x = Transform().Position().x;
    if ((diffX < 0 && x < -maxDistanceX) || (diffX > 0 && x > maxDistanceX)) {
        return; // against a corridor wall: this frame's drag is dropped
    }
    const Data::GameData::PlayerSettings& settings = Settings();
    if (_rigidbody) {
        const Kiln::Vec3 velocity = _rigidbody->Velocity();
        _rigidbody->SetVelocity({settings.moveSensivity * diffX, velocity.y, velocity.z});
    }
    const float side = diffX > 0 ? 1.0f : -1.0f;
    const float fraction = std::clamp(std::abs(diffX), 0.0f, 1.0f);
    _fakeRotation.y = side * settings.fakeRotateAngle * fraction;
    if (_player && _player->multiplierStack) {
        _player->multiplierStack->RotateObjectsLerp(_fakeRotation);
    }
    Movement::Move();
}

} // namespace Varnholt::Gameplay
