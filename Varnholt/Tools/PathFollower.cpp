#include "Varnholt/Tools/PathFollower.hpp"

#include "Varnholt/Tools/Bot.hpp"

#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Manager/GameManager.hpp"

#include <algorithm>

namespace Varnholt::Tools {

void PathFollower::Act(double /*now*/, float frameSeconds, Kiln::Engine& engine,
                       std::vector<Kiln::InputEvent>& out) {
    const int stepsNow = _stepper.Advance(frameSeconds);
    Kiln::FixedStepper ahead = _stepper;
    const int stepsNext = ahead.Advance(frameSeconds);
    const float expected = stepsNow > 0 ? _expected : 0.0f;
    if (stepsNow > 0) {
        _expected = 0;
    }
    const auto* game = Varnholt::Manager::GameManager::Instance();
    const Varnholt::Gameplay::Player* player = game ? game->player.Get() : nullptr;
    if (!player || !player->Object().ActiveInHierarchy()) {
        return;
    }
    if (!_finger.IsDown()) {
        _finger.Down(Bot::ThumbPoint(engine), out);
        return;
    }
    const auto* movement = player->playerMovement.Get();
    if (!movement || !movement->IsControlEnabled() || player->OnObjective() || stepsNext == 0) {
        return; // a drag now would move nothing: it would only part the finger from the runner
    }
    // Where this frame's steps leave the runner, and where the next step takes it.
    const Kiln::Vec3 at = player->Transform().Position();
    const bool running = movement->IsMoving();
    const float x = at.x + expected;
    const float z = at.z + (stepsNow > 0 && running ? _rules.StepForward() : 0.0f);
    const float step = StepToward(Target(z + _rules.StepForward(), x), x);
    const float width = engine.Screen().Size().x;
    const float moved = _finger.MoveX(step * _rules.PixelsPerUnit(), frameSeconds, 0, width, out);
    _expected = moved / _rules.PixelsPerUnit();
}

// The x of the first waypoint whose stretch the runner has not yet left behind (one step after it).
float PathFollower::Target(float zAfterNextStep, float x) const {
    for (const Solver::Waypoint& waypoint : _waypoints) {
        if (zAfterNextStep <= waypoint.toZ + _rules.StepForward()) {
            return waypoint.x;
        }
    }
    return x;
}

// One step toward the target. Past the wall the runner cannot be dragged further out, so a target
// beyond it is reached by a last step from the wall itself.
float PathFollower::StepToward(float target, float x) const {
    const float reach = _rules.StepReach();
    const float wall = _rules.corridor;
    float next = std::clamp(target, x - reach, x + reach);
    if (target > wall && x <= wall && next > wall && next < target) {
        next = wall;
    } else if (target < -wall && x >= -wall && next < -wall && next > target) {
        next = -wall;
    }
    if ((next > x && x > wall) || (next < x && x < -wall)) {
        return 0; // the wall refuses this drag
    }
    return next - x;
}

} // namespace Varnholt::Tools
