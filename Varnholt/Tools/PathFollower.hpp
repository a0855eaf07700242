// A finger that steers the runner along a solver's path, frame by frame, through the input layer only
// (as the bots do): it goes down when the runner is there, then drags so that the runner's centre holds
// each waypoint's x while it passes the waypoint's stretch of track, moving toward the next waypoint at
// full speed as soon as it may.
//
// It reads the runner's x and z every frame and keeps a copy of the engine's fixed stepper (it is asked
// for every frame of the run, from the first), so it knows which frames' drags become a physics step's
// motion: it drags only in those, and only while the runner can be steered, so the finger never drifts
// from the runner. Never faster than BotFinger::MaxSpeed.
#pragma once

#include "Varnholt/Tools/BotFinger.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include "input/InputEvent.hpp"
#include "runtime/Engine.hpp"
#include "time/FixedStepper.hpp"

#include <vector>

namespace Varnholt::Tools {

class PathFollower {
public:
    PathFollower(std::vector<Solver::Waypoint> waypoints, const ValidationRules& rules)
        : _waypoints(std::move(waypoints)), _rules(rules) {}

    // Before each frame: appends that frame's input events.
    void Act(double now, float frameSeconds, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out);

private:
    float Target(float zAfterNextStep, float x) const;
    float StepToward(float target, float x) const;

    std::vector<Solver::Waypoint> _waypoints;
    ValidationRules _rules;
    BotFinger _finger;
    Kiln::FixedStepper _stepper;
    float _expected = 0; // the sideways motion the last drag asked of the coming step
};

} // namespace Varnholt::Tools
