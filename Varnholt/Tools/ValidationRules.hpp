// The numbers the content is checked against, taken from the game's own rules: the forward speed and
// the corridor come from the content; the lockout, the physics step and the frame from the code.
#pragma once

#include "Varnholt/Gameplay/Player.hpp"
#include "runtime/Engine.hpp"
#include "time/FixedStepper.hpp"

namespace Varnholt::Tools {

struct ValidationRules {
    float speed = 0;    // forward speed (GameData playerSettings.speed)
    float corridor = 0; // the runner's maxDistanceX

    // Gates entered closer than this follow within the player's lockout, so the later one is refused.
    float LockoutDistance() const { return speed * Varnholt::Gameplay::Player::TriggerLockoutSeconds; }
    // A trigger entry is noticed up to one physics step late and the lockout ends up to one frame late.
    float Margin() const { return speed * (Kiln::FixedStepper::Step + Kiln::Engine::HeadlessFrameTime); }
    // The runner moves this far between two physics steps.
    float StepDistance() const { return speed * Kiln::FixedStepper::Step; }
};

} // namespace Varnholt::Tools
