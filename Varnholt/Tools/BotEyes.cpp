/*
 * Fills one reused BotSight from the running scene. Look first resets what must not linger from
 * the last look, then searches for a result button, then the runner, and goes on to the gates only
 * when there is a runner, since a gate counts as ahead by its position against the runner's rear
 * edge. The level and gate references persist between looks and are gathered again once the level
 * reference tests empty.
 */
#include "Varnholt/Tools/BotEyes.hpp"

#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "physics/Collider.hpp"
#include "ui/Button.hpp"
#include "ui/RectTransform.hpp"

namespace Varnholt::Tools {

namespace {

// An object without a collider gets a box of this half-size around its position: at x = 2 it spans
// 1.5 to 2.5.
constexpr float UnknownHalfSize = 0.5f;

Kiln::Bounds BoundsOf(const Kiln::SceneObject& object) {
    if (const auto* collider = object.GetComponent<Kiln::Collider>()) {
        return collider->Bounds();
    }
    return {object.Transform().Position(), Kiln::Vec3(UnknownHalfSize)};
}

// The button of a result panel that is showing, as a point on the screen.
std::optional<Kiln::Vec2> ButtonOf(const Kiln::Ref<Quillbeam::UI::UIObject>& panel) {
    if (!panel || !panel->Object().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto* button = panel->Object().GetComponentInChildren<Kiln::Button>();
    // A button that is disabled or not interactable gives no point, so the bot keeps waiting
    // instead of pressing it.
    if (!button || !button->IsActiveAndEnabled() || !button->Interactable()) {
        return std::nullopt;
    }
    if (const auto* rect = button->GetComponent<Kiln::RectTransform>()) {
        return rect->ScreenRect().Center();
    }
    // Without a rect, the transform's x and y are taken as screen coordinates as they are.
    const Kiln::Vec3 position = button->Transform().Position();
    return Kiln::Vec2{position.x, position.y};
}

} // namespace

const BotSight& BotEyes::Look(Kiln::World& world) {
    // The runner's measurements are not reset here, so they hold old values whenever hasRunner is
    // false; test it before reading them.
    _sight.hasRunner = false;
    _sight.steerable = false;
    _sight.gatesAhead.clear();
    _sight.resultButton.reset();
    LookForResultButton();
    LookAtRunner();
    if (_sight.hasRunner) {
        LookAtGates(world);
    }
    return _sight;
}

void BotEyes::LookForResultButton() {
    const auto* ui = Varnholt::Manager::UIManager::Instance();
    if (!ui) {
        return;
    }
    // The completed panel takes precedence; the failed one is consulted only when the first offers
    // no usable button.
    _sight.resultButton = ButtonOf(ui->levelCompletedPanel);
    if (!_sight.resultButton) {
        _sight.resultButton = ButtonOf(ui->levelFailedPanel);
    }
}

void BotEyes::LookAtRunner() {
    const auto* game = Varnholt::Manager::GameManager::Instance();
    const Varnholt::Gameplay::Player* player = game ? game->player.Get() : nullptr;
    if (!player || !player->Object().ActiveInHierarchy()) {
        return;
    }
    const Kiln::Bounds bounds = BoundsOf(player->Object());
    _sight.hasRunner = true;
    _sight.runnerX = player->Transform().Position().x;
    _sight.runnerHalfWidth = bounds.extents.x;
    _sight.runnerMinZ = bounds.Min().z;
    _sight.runnerMaxZ = bounds.Max().z;
    const auto* movement = player->playerMovement.Get();
    _sight.corridor = movement ? movement->maxDistanceX : 0.0f;
    _sight.steerable = movement && movement->IsControlEnabled() && !player->OnObjective();
    const auto* ui = Varnholt::Manager::UIManager::Instance();
    const auto* badge = ui ? ui->uiCount.Get() : nullptr;
    // The badge's number is preferred because it is what a player reads; the player's own count
    // serves only when there is no badge.
    _sight.teeth = badge ? badge->Count() : player->ToothCount();
}

void BotEyes::FindLevel(Kiln::World& world) {
    // Emptied before the search, so a world without a level leaves no old gates behind and the
    // next look searches again.
    _level = nullptr;
    _gates.clear();
    for (Kiln::SceneObject* root : world.Roots()) {
        if (auto* level = root->GetComponent<Varnholt::Gameplay::Level>()) {
            _level = level;
            _found.clear();
            root->GetComponentsInChildren(_found, true);
            for (auto* gate : _found) {
                _gates.emplace_back(gate);
            }
            return;
        }
    }
}

void BotEyes::LookAtGates(Kiln::World& world) {
    if (!_level) {
        FindLevel(world);
    }
    for (const auto& gate : _gates) {
        // The list outlives many looks, so a gate may have gone or been switched off since it was
        // gathered.
        if (!gate || !gate->Object().ActiveInHierarchy()) {
            continue;
        }
        const Kiln::Bounds bounds = BoundsOf(gate->Object());
        // A gate remains ahead while the runner is inside it: with the runner's rear at z = 10, a
        // gate ending at 10 is dropped and one ending at 10.1 is kept.
        if (bounds.Max().z <= _sight.runnerMinZ) {
            continue; // passed
        }
        const Kiln::Vec3 min = bounds.Min();
        const Kiln::Vec3 max = bounds.Max();
        _sight.gatesAhead.push_back({gate->type, gate->value, min.x, max.x, min.z, max.z});
    }
}

} // namespace Varnholt::Tools
