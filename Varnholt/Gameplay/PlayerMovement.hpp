// Drives the runner's rigid body: after the first move the runner runs forward at the configured speed;
// a horizontal drag (touch motion, or the "Mouse X" axis) moves it sideways inside the corridor
// |x| <= maxDistanceX while the teeth lean toward the drag.
//
// The drag read each frame is the finger's motion during that frame; it is scaled to a 1/60 s frame's
// share (see DragScale) so that the same finger speed steers the same at any frame rate.
//
// A drag against a corridor wall is dropped for that frame only (no lean, no first move); nothing pushes
// the runner back. The frame in which the pointer goes down never moves the runner.
#pragma once

#include "Quillbeam/Gameplay/Controls/Movement.hpp"
#include "core/Types.hpp"

namespace Kiln {
class Rigidbody;
}

namespace Varnholt::Gameplay {

class Player;

class PlayerMovement : public Quillbeam::Gameplay::Controls::Movement {
public:
    static constexpr std::string_view TypeName = "PlayerMovement";

    // Pixels of finger motion per unit of sideways drag.
    static constexpr float TouchPixelsPerUnit = 50.0f;

    float maxDistanceX = 0; // half-width of the corridor

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("maxDistanceX", &PlayerMovement::maxDistanceX));
    }

    bool IsMoving() const { return _isMoving; }
    // Stopping also halts the body and turns every tooth back to no rotation at once.
    void SetIsMoving(bool isMoving);
    bool IsControlEnabled() const { return _isControlEnabled; }
    void SetIsControlEnabled(bool enabled) { _isControlEnabled = enabled; }

    // The factor that turns a frame's drag into the drag of a 1/60 s frame: (1/60) / frameTime, exactly 1
    // at 1/60 s, and 1 for a frame time that is zero, negative or not finite.
    static float DragScale(float frameTime);

    void OnCreate() override;
    void OnAfterFrame() override;

protected:
    void OnFirstMove() override;
    void OnMove() override {}
    void OnStop() override {}

    using Movement::Move;
    // One frame of sideways motion of diffX (pointer units); leans the teeth by up to fakeRotateAngle.
    void Move(float diffX);

private:
    void ReadPointer();

    Kiln::Ref<Player> _player;
    Kiln::Ref<Kiln::Rigidbody> _rigidbody;
    Kiln::Vec3 _fakeRotation{0, 0, 0}; // Euler degrees; only y is ever written
    bool _isTouching = false;
    bool _isMoving = false;
    bool _isControlEnabled = true;
};

} // namespace Varnholt::Gameplay
