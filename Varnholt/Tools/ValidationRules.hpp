// The numbers the content is checked against, taken from the game's own rules: the forward speed, the
// steering, the corridor and the runner's size come from the content; the lockout, the physics step,
// the frame and the finger's top speed from the code.
#pragma once

#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Tools/BotFinger.hpp"
#include "runtime/Engine.hpp"
#include "time/FixedStepper.hpp"

namespace Varnholt::Tools {

struct ValidationRules {
    float speed = 0;              // forward speed (GameData playerSettings.speed)
    float corridor = 0;           // the runner's maxDistanceX
    float moveSensivity = 0;      // GameData playerSettings.moveSensivity
    int startTeeth = 0;           // GameData playerSettings.startToothCount
    float objectiveDelay = 0;     // GameData objectiveSettings.startObjectiveDelay
    float runnerHalfWidth = 0.5f; // of the player's collider
    float runnerHalfDepth = 0.5f;
    float drag = 0; // the player's rigid body

    // Gates entered closer than this follow within the player's lockout, so the later one is refused.
    float LockoutDistance() const { return speed * Varnholt::Gameplay::Player::TriggerLockoutSeconds; }
    // A trigger entry is noticed up to one physics step late and the lockout ends up to one frame late.
    float Margin() const { return speed * (Kiln::FixedStepper::Step + Kiln::Engine::HeadlessFrameTime); }
    // The runner moves this far between two physics steps.
    float StepDistance() const { return speed * Kiln::FixedStepper::Step; }

    // The runner's motion in one physics step: forward, and at most sideways when a finger drags at
    // BotFinger::MaxSpeed. The drag read in the frame before a step becomes the step's sideways speed
    // (scaled to a nominal frame), and the body's drag slows both alike.
    float StepForward() const { return speed * Kiln::FixedStepper::Step / BodyDragDivisor(); }
    float StepReach() const {
        const float frame = Kiln::Engine::HeadlessFrameTime;
        const float diffX = BotFinger::MaxSpeed * frame /
                            Varnholt::Gameplay::PlayerMovement::TouchPixelsPerUnit *
                            Varnholt::Gameplay::PlayerMovement::DragScale(frame);
        return moveSensivity * diffX * Kiln::FixedStepper::Step / BodyDragDivisor();
    }
    // Sideways reach per unit of track.
    float ReachPerUnit() const { return StepForward() > 0 ? StepReach() / StepForward() : 0.0f; }
    // The wall refuses a drag outward only once the runner is past it, so one step can carry it beyond.
    float ReachableX() const { return corridor + StepReach(); }
    // Finger pixels per unit of sideways motion in a step.
    float PixelsPerUnit() const {
        const float reach = StepReach();
        return reach > 0 ? BotFinger::MaxSpeed * Kiln::Engine::HeadlessFrameTime / reach : 0.0f;
    }

private:
    float BodyDragDivisor() const { return 1.0f + (drag > 0 ? drag : 0.0f) * Kiln::FixedStepper::Step; }
};

} // namespace Varnholt::Tools
