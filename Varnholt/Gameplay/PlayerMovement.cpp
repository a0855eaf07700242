#include "Varnholt/Gameplay/PlayerMovement.hpp"

#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "input/Input.hpp"
#include "physics/Rigidbody.hpp"

#include <algorithm>
#include <cmath>

namespace Varnholt::Gameplay {

namespace {
// Pixels of finger motion per unit of sideways drag.
constexpr float TouchPixelsPerUnit = 50.0f;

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

void PlayerMovement::ReadPointer() {
    const Kiln::Input& input = Systems<Kiln::Input>();
    if (input.GetPointerDown()) {
        _isTouching = true; // the frame of the press never moves the runner
    } else if (input.GetPointer()) {
        if (input.TouchCount() > 0) {
            Move(input.GetTouch(0).deltaPosition.x / TouchPixelsPerUnit);
        } else {
            Move(input.GetAxis("Mouse X"));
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
