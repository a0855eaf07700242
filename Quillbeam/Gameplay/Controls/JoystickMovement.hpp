// The framework's floating on-screen joystick. Wherever the pointer goes down (a finger or the mouse),
// the ring and the knob appear; dragging moves the knob inside the ring, and the character moves in the
// drag's direction at a fixed speed, through a navigation-mesh agent or a rigid body, in one of three
// planes (`type`). The knob and the ring are UI objects (a RectTransform and an Image each) under a
// screen-space canvas, so their world positions are screen pixels; half the ring's rectangle width is
// how far the knob may travel.
//
// The pointer is read every frame (while control is enabled); the character is driven at every physics
// step while a drag is in progress. Any drag of a pixel or more moves at full speed: the direction is
// the drag's, shortened to length 1.
//
// XY and YZ always drive the rigid body. With useNavMesh on they have nothing to drive: that is a
// content error, logged at creation (and reported by ContentProblem for content checks), and such a
// joystick stays inert.
//
// A game derives from it and supplies OnFirstMove, OnMove and OnStop.
#pragma once

#include "Quillbeam/Definitions/JoystickMovementType.hpp"
#include "Quillbeam/Gameplay/Controls/Movement.hpp"
#include "core/Types.hpp"
#include "navigation/NavMeshAgent.hpp"
#include "physics/Rigidbody.hpp"
#include "ui/RectTransform.hpp"

#include <optional>
#include <string>

namespace Quillbeam::Gameplay::Controls {

class JoystickMovement : public Movement {
public:
    Kiln::ObjectRef joystickCircle;      // the knob
    Kiln::ObjectRef joystickOuterCircle; // the ring, with a RectTransform
    Definitions::JoystickMovementType type = Definitions::JoystickMovementType::XZ;
    bool useNavMesh = false;
    float speed = 0; // rigid-body speed, world units per second

    static auto Fields() {
        using J = JoystickMovement;
        return Kiln::FieldList(Kiln::Field("joystickCircle", &J::joystickCircle),
                               Kiln::Field("joystickOuterCircle", &J::joystickOuterCircle),
                               Kiln::Field("type", &J::type), Kiln::Field("useNavMesh", &J::useNavMesh),
                               Kiln::Field("speed", &J::speed));
    }

    // What is wrong with this joystick's settings, or none.
    std::optional<std::string> ContentProblem() const;

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    virtual bool IsControlEnabled() const { return _isControlEnabled; }
    virtual void SetIsControlEnabled(bool enabled) { _isControlEnabled = enabled; }
    void OnDisable() override;

protected:
    using Movement::Move;
    // Sets the velocity for a direction of length at most 1, then makes the base move.
    virtual void Move(Kiln::Vec2 direction);
    // Zeroes the velocity of what the joystick drives, then OnStop.
    void Stop() override;

    bool isTouching = false;

private:
    void ReadPointer();
    void SetShown(bool shown);

    Kiln::Vec2 _pointA{0, 0}; // the press: the joystick's centre
    Kiln::Vec2 _pointB{0, 0}; // the pointer in the latest held frame
    Kiln::Ref<Kiln::RectTransform> _outerCircleRectTransform;
    Kiln::Ref<Kiln::NavMeshAgent> _navMeshAgent;
    Kiln::Ref<Kiln::Rigidbody> _rigidbody;
    bool _isControlEnabled = true;
    bool _inert = false; // its settings cannot work (see ContentProblem)
};

} // namespace Quillbeam::Gameplay::Controls
