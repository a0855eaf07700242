// The framework's controller for a runner carried forward by a navigation-mesh agent while a horizontal
// drag steers it, in one of three styles (`type`):
//   Normal      the drag shifts the runner sideways, snapped onto the navigation mesh;
//   Rotate      the drag turns the runner (an absolute yaw, from the drag distance since the press), and
//               it turns back toward straight while no drag is in progress;
//   FakeRotate  as Normal, while a quick swipe tilts the runner toward the swipe for a moment.
// Every frame after the per-frame updates it drives the agent (while running), then reads the pointer
// (while control is enabled). Only the velocity components the style names are written: in Normal and
// FakeRotate the agent's x and y velocity carry over from frame to frame.
//
// A game derives from it and supplies OnFirstMove, OnMove and OnStop; it also decides when the runner
// runs (IsRunning), unless quickStart sets it before the first frame.
#pragma once

#include "Quillbeam/Definitions/RunnerMovementType.hpp"
#include "Quillbeam/Gameplay/Controls/Movement.hpp"
#include "core/Types.hpp"
#include "navigation/NavMeshAgent.hpp"

#include <tuple>

namespace Quillbeam::Gameplay::Controls {

class RunnerMovement : public Movement {
public:
    // Largest distance from the drag's target to the navigation mesh for a sideways move.
    static constexpr float MaxSnapDistance = 10;

    Definitions::RunnerMovementType type = Definitions::RunnerMovementType::Normal;
    float moveSensivity = 0.5f;   // sideways world units per 100 pixels of drag
    float rotateSensivity = 0.5f; // degrees of turn per pixel of drag; FakeRotate's swipe measure
    float maxAngle = 45;          // largest turn or tilt, degrees
    bool quickStart = false;      // run from the first frame
    bool includeAgentOffset = false;

    static auto Fields() {
        using R = RunnerMovement;
        return Kiln::FieldList(Kiln::Field("type", &R::type), Kiln::Field("moveSensivity", &R::moveSensivity),
                               Kiln::Field("rotateSensivity", &R::rotateSensivity),
                               Kiln::Field("maxAngle", &R::maxAngle),
                               Kiln::Field("quickStart", &R::quickStart),
                               Kiln::Field("includeAgentOffset", &R::includeAgentOffset));
    }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    virtual bool IsControlEnabled() const { return _isControlEnabled; }
    virtual void SetIsControlEnabled(bool enabled) { _isControlEnabled = enabled; }
    virtual bool IsRunning() const { return _isRunning; }
    // Setting it off also stops the agent at once (velocity zero).
    virtual void SetIsRunning(bool running);

protected:
    using Movement::Move;
    // Places the runner sideways for a drag of diffX pixels since the press.
    void Move(float diffX);
    // Turns the runner for a drag of `angle` pixels since the press.
    void Rotate(float angle);

    float LastDiff() const { return _lastDiff; }
    float FakeRotateAngle() const { return _fakeRotateAngle; }

private:
    void DriveAgent();
    void TurnToward(const Kiln::Quat& rotation, float speed);
    void ReadPointer();

    Kiln::Vec3 _playerStartPosition{0, 0, 0};
    Kiln::Vec3 _startTouchPosition{0, 0, 0};
    Kiln::Ref<Kiln::NavMeshAgent> _agent;
    bool _isTouching = false;
    bool _isRunning = false;
    float _lastDiff = 0;
    float _fakeRotateAngle = 0;
    bool _isControlEnabled = true;
};

} // namespace Quillbeam::Gameplay::Controls
