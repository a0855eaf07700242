/*
 * Applies a gate's operation to the player's tooth stack once and announces the outcome. On a
 * trigger entry the player is asked first; a refusal is announced and leaves the gate untaken,
 * while acceptance changes the stack, marks the gate and reports the counts before and after.
 * LookOf is the one source for both the sign and the mesh, so the label and the look cannot
 * disagree.
 */
#include "Varnholt/Gameplay/Multiplier.hpp"

#include "Varnholt/Events/GameEvents.hpp"

#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "animation/Animator.hpp"
#include "physics/Collider.hpp"
#include "ui/TextLabel.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace Varnholt::Gameplay {

using Definitions::MultiplierType;

namespace {
struct Look {
    std::string_view sign;
    bool good; // raises the count: the good-looking mesh
};

Look LookOf(MultiplierType type) {
    switch (type) {
    case MultiplierType::Sum:
        return {"+", true};
    case MultiplierType::Substract:
        return {"-", false};
    case MultiplierType::Multiply:
        return {"x", true};
    case MultiplierType::Divide:
        return {"\u00F7", false};
    }
    // Reached only by a value from outside the four cases; a new enumerator needs its own case
    // above or its gate throws here.
    throw std::out_of_range(fmt::format("out of range: {}", static_cast<int>(type)));
}
} // namespace

std::string Multiplier::Label(MultiplierType gateType, int gateValue) {
    return fmt::format("{}{}", LookOf(gateType).sign, gateValue);
}

void Multiplier::OnCreate() {
    _animator = GetComponent<Kiln::Animator>();
}

void Multiplier::OnFirstFrame() {
    RefreshLook();
}

void Multiplier::RefreshLook() {
    const Look look = LookOf(type);
    if (_valueText) {
        _valueText->SetText(Label(type, value));
    }
    if (_goodMesh) {
        _goodMesh->SetActive(look.good);
    }
    if (_badMesh) {
        _badMesh->SetActive(!look.good);
    }
}

void Multiplier::OnTriggerEntered(Kiln::Collider& other) {
    if (IsTriggered() || !other.Object().CompareTag(PlayerTag)) {
        return;
    }
    Manager::GameManager* game = Manager::GameManager::Instance();
    Player* player = game ? game->player.Get() : nullptr;
    if (!player) {
        return;
    }
    // Asked before the stack is touched, so a refused gate changes no teeth.
    if (!player->OnTriggerMultiplier(*this)) {
        // The player's lockout is running: this gate stays untaken.
        Events::GameEvents::Announce(World(),
                                     [&](Events::GameEventListener& l) { l.OnGateRefused(type, value); });
        return;
    }
    const int before = player->multiplierStack->Count();
    player->multiplierStack->Multiplier(type, value);
    SetIsTriggered(true);
    // Read back from the stack instead of computed, because full layers cap the growth: x3 on 10
    // teeth with 20 places reports 20.
    const int after = player->multiplierStack->Count();
    Events::GameEvents::Announce(World(),
                                 [&](Events::GameEventListener& l) { l.OnGate(type, value, before, after); });
}

void Multiplier::SetIsTriggered(bool triggered) {
    _isTriggered = triggered;
    if (triggered && _animator) {
        _animator->SetTrigger(DisappearTrigger);
    }
}

} // namespace Varnholt::Gameplay
