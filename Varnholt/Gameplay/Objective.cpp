/*
 * Takes the player over at a breakable object and provides the steps by which the teeth eat it. A
 * trigger entry the player accepts runs the derived class's hook, sends the stack's teeth to the
 * parts and starts the derived class's routine. DestroyPart and DestroyTooth each advance the
 * eating by one step, and either can end it by setting isCompleted. The engaged teeth are listed
 * in _teethList, while the player's stack remains the owner of the count, so spending a tooth has
 * to update both.
 */
#include "Varnholt/Gameplay/Objective.hpp"

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "core/Log.hpp"
#include "physics/Collider.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Varnholt::Gameplay {

namespace {
Kiln::SceneObject* PartAt(const std::vector<Kiln::ObjectRef>& parts, std::size_t index) {
    return parts[index].Get();
}
} // namespace

FracturedObject* Objective::BrokenObject() const {
    return fracturedObject.Get();
}

Player* Objective::ScenePlayer() {
    Manager::GameManager* game = Manager::GameManager::Instance();
    return game ? game->player.Get() : nullptr;
}

void Objective::StopPlayer(Player& player) {
    player.SetOnObjective(true);
    if (PlayerMovement* movement = player.playerMovement.Get()) {
        movement->SetIsMoving(false);
        movement->SetIsControlEnabled(false);
    }
}

// Without a camera rig this does nothing, whatever the name; an unknown state throws only when
// there is a rig to switch.
void Objective::ShowCameraState(std::string_view stateName) {
    if (auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance()) {
        const auto& states = Data::GameData::Instance().cameraStates;
        const auto state = states.find(stateName); // by the view: switching states allocates nothing
        if (state == states.end()) {
            throw std::out_of_range(fmt::format("no camera state \"{}\"", stateName));
        }
        rig->SetCameraState(state->second);
    }
}

namespace {
int StackCount() {
    const Manager::GameManager* game = Manager::GameManager::Instance();
    const Player* player = game ? game->player.Get() : nullptr;
    return player ? player->multiplierStack->Count() : 0;
}
} // namespace

void Objective::AnnounceStart(Events::ObjectiveKind kind, int cost) const {
    AnnounceStart(kind, cost, StackCount());
}

void Objective::AnnounceStart(Events::ObjectiveKind kind, int cost, int teeth) const {
    Events::GameEvents::Announce(
        World(), [&](Events::GameEventListener& l) { l.OnObjectiveStart(kind, cost, teeth); });
}

void Objective::AnnounceEnd(Events::ObjectiveResult result) const {
    // Counted once before the announcement, so all listeners get the same number even if one of
    // them changes the stack.
    const int teeth = StackCount();
    Events::GameEvents::Announce(World(),
                                 [&](Events::GameEventListener& l) { l.OnObjectiveEnd(result, teeth); });
}

int Objective::PartCount() const {
    const FracturedObject* broken = fracturedObject.Get();
    return broken ? static_cast<int>(broken->Parts().size()) : 0;
}

void Objective::OnCreate() {
    // Only the children are searched, in order, and the first one that yields a breakable object
    // wins; one placed directly on this object is not considered.
    for (Kiln::Transform* child : Transform().Children()) {
        if (FracturedObject* found = child->Object().GetComponentInChildren<FracturedObject>()) {
            fracturedObject = found;
            return;
        }
    }
    Kiln::Log::Error(MissingObjectError, Object().Name());
}

void Objective::OnFirstFrame() {
    Initialize();
}

void Objective::Initialize() {
    if (FracturedObject* broken = fracturedObject.Get()) {
        broken->Initialize();
    }
    // Room for the takeover made here, so that its frame allocates nothing: a target per part, and every
    // tooth a stack can hold.
    _flightTargets.reserve(static_cast<std::size_t>(PartCount()));
    _teethList.reserve(static_cast<std::size_t>(Player::MaxToothCount));
    isCompleted = false;
}

void Objective::OnTriggerEntered(Kiln::Collider& other) {
    // Without a breakable object there is nothing to eat: the runner passes through.
    if (_isTriggered || isCompleted || !fracturedObject) {
        return;
    }
    if (!other.Object().CompareTag(PlayerTag)) {
        return;
    }
    Player* player = ScenePlayer();
    if (!player || !player->OnTriggerObjective(*this)) {
        return; // refused: a later entry may still take the player over
    }
    // The hook runs before any tooth is sent off and before the routine starts, so a derived class
    // can still see the stack as it arrived and set its values for both.
    OnPlayerEnterObjective();
    EngageTeeth(*player);
    StartRoutine(StartObjective());
    _isTriggered = true;
}

// Deals the teeth out in turn: five teeth and three parts give parts 0, 1, 2, 0, 1. Needs a living
// fracturedObject, which OnTriggerEntered has checked. Entries are appended, so engaging the same
// teeth again without emptying _teethList would list them twice.
void Objective::EngageTeeth(Player& player) {
    const auto& parts = fracturedObject->Parts();
    if (parts.empty()) {
        return; // nothing to bite: the first part step completes the objective
    }
    // Every tooth sent to a part flies to the same place: the part's side of it is worked out once.
    _flightTargets.clear();
    for (const Kiln::ObjectRef& partRef : parts) {
        Kiln::SceneObject* part = partRef.Get();
        // A destroyed part keeps its turn with an empty target, and the teeth whose turn falls on
        // it stay in the stack without being engaged.
        _flightTargets.push_back(part ? Teeth::FlightTargetOf(*part) : Teeth::FlightTarget{});
    }
    // The stack is walked in place, without a copy of its list; the teeth go to the parts in turn.
    std::size_t index = 0;
    player.multiplierStack->ForEachTooth([&](Kiln::SceneObject& object) {
        Teeth* tooth = object.GetComponent<Teeth>();
        const Teeth::FlightTarget& target = _flightTargets[index];
        index = index + 1 < _flightTargets.size() ? index + 1 : 0;
        if (!tooth || !target.part) {
            return;
        }
        tooth->SetTargetWithBezierPath(target);
        _teethList.emplace_back(tooth);
    });
}

void Objective::DestroyPart() {
    FracturedObject* broken = fracturedObject.Get();
    if (!broken || broken->Parts().empty()) {
        isCompleted = true;
        return;
    }
    Kiln::SceneObject* removed = broken->RemovePart();
    if (!removed) {
        isCompleted = true; // the parts that were left had all been destroyed by something else
        return;
    }
    // RemovePart has already taken the part off the list, so NearestPart cannot pick it again. The
    // part itself is destroyed only afterwards, because the teeth aimed at it are found by its
    // address. After the last part there is nothing left to aim at.
    if (!broken->Parts().empty()) {
        ReaimTeethOf(*removed);
    }
    World().Destroy(*removed);
}

void Objective::ReaimTeethOf(const Kiln::SceneObject& removedPart) {
    for (const Kiln::Ref<Teeth>& entry : _teethList) {
        Teeth* tooth = entry.Get();
        if (!tooth || tooth->TargetPart() != &removedPart) {
            continue;
        }
        // The choice goes by where the tooth is now, not by turns, so several teeth may gather on
        // one part. If no living part is left, the tooth keeps its old target.
        if (Kiln::SceneObject* nearest = NearestPart(tooth->Transform().Position())) {
            tooth->SetTargetPart(nearest);
            tooth->SetIsReady(true); // closes in by the per-frame approach, no new flight
        }
    }
}

Kiln::SceneObject* Objective::NearestPart(const Kiln::Vec3& position) const {
    Kiln::SceneObject* best = nullptr;
    float bestDistance = 0;
    const auto& parts = fracturedObject->Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Kiln::SceneObject* part = PartAt(parts, i);
        if (!part) {
            continue;
        }
        const float distance = glm::distance(part->Transform().Position(), position);
        // The test on `best` lets the first living part in at any distance, so the starting 0 is
        // never compared. Distances 3, 2, 2 give the second part.
        if (!best || distance < bestDistance) { // strictly nearer: the earlier part wins a tie
            best = part;
            bestDistance = distance;
        }
    }
    return best;
}

// Spends one tooth per call. The remaining count is only read here, not lowered; OnDestroyTooth is
// the hook for each tooth really spent, and it is not reached when the teeth have run out.
void Objective::DestroyTooth() {
    if (remainingDestroyTooth == 0) {
        return;
    }
    Player* player = ScenePlayer();
    // An empty _teethList completes the objective even if the stack still holds teeth, and then
    // Remove is not called at all. Otherwise the stack chooses the tooth, from its rear, and it
    // need not be an engaged one.
    Kiln::SceneObject* tooth = (_teethList.empty() || !player) ? nullptr : player->multiplierStack->Remove();
    if (!tooth) {
        isCompleted = true; // nothing left to eat with
        return;
    }
    const Kiln::Ref<Teeth> spent{tooth->GetComponent<Teeth>()};
    const auto engaged = std::find(_teethList.begin(), _teethList.end(), spent);
    // A tooth without a Teeth component gives an empty Ref; the test on `spent` keeps it from
    // erasing any entry.
    if (spent && engaged != _teethList.end()) {
        _teethList.erase(engaged);
    }
    // The burst copies the tooth's placement, so it comes before Destroy. The hook comes last and
    // sees the stack without this tooth: 4 of 5.
    BurstTooth(*tooth);
    World().Destroy(*tooth);
    OnDestroyTooth();
}

// Without a template there is neither a copy nor an OnToothBurst announcement, yet DestroyTooth
// still counts the tooth as spent.
void Objective::BurstTooth(Kiln::SceneObject& tooth) {
    const Kiln::ObjectRef& burstTemplate = Data::GameData::Instance().prefabSettings.destructiveToothPrefab;
    if (!burstTemplate) {
        return;
    }
    const Kiln::Transform& placement = tooth.Transform();
    Kiln::SceneObject& burst = World().Copy(*burstTemplate, placement.Position(), placement.Rotation());
    Events::GameEvents::Announce(World(), [](Events::GameEventListener& l) { l.OnToothBurst(); });
    burst.Transform().SetLocalScale(placement.LocalScale());
    if (auto* pieces = burst.GetComponent<Quillbeam::Gameplay::DestructiveObject>()) {
        pieces->SetIsDestroyable(true);
        pieces->SetDestroySeconds(SpentToothSeconds);
        pieces->Explode(SpentToothPower);
    }
}

} // namespace Varnholt::Gameplay
