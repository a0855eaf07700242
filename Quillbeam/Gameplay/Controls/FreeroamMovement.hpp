// The framework's touch controller for a character that walks freely over the navigation mesh. A finger
// goes down anywhere; while it stays down, the direction from that point to where the finger is now
// becomes the character's heading, and the agent is driven forward at its own speed (how far the finger
// has gone does not matter). Lifting the finger stops it. Only the first touch counts, and the mouse is
// not read.
//
// Headings are yaws in degrees: heading = -(offsetRotation + drag angle), the drag angle running
// anticlockwise from the screen's right. With offsetRotation -90 the screen's up walks along +z and the
// screen's right along +x.
//
// A game derives from it and supplies OnFirstMove, OnMove and OnStop.
#pragma once

#include "Quillbeam/Gameplay/Controls/Movement.hpp"
#include "core/Types.hpp"
#include "navigation/NavMeshAgent.hpp"

namespace Quillbeam::Gameplay::Controls {

class FreeroamMovement : public Movement {
public:
    float offsetRotation = 0; // degrees added to the drag angle before it becomes a heading

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("offsetRotation", &FreeroamMovement::offsetRotation));
    }

    void OnCreate() override;
    void OnFrame() override;
    // Stops the agent without telling OnStop.
    void OnDisable() override;
    virtual bool IsControlEnabled() const { return _isControlEnabled; }
    virtual void SetIsControlEnabled(bool enabled) { _isControlEnabled = enabled; }

protected:
    using Movement::Move;
    // Faces a yaw of `angle` degrees and drives the agent forward at its speed, then makes the base move.
    void Move(float angle);
    // Zeroes the agent's velocity, then the base Stop (OnStop).
    void Stop() override;

private:
    Kiln::Vec2 _firstTouchPosition{0, 0};
    Kiln::Ref<Kiln::NavMeshAgent> _agent;
    bool _isControlEnabled = true;
};

} // namespace Quillbeam::Gameplay::Controls
