#include "Varnholt/Gameplay/Player.hpp"

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/UI/Game/LevelProgressBar.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "render/Camera.hpp"

namespace Varnholt::Gameplay {

namespace {
// The stack the runner carries: five rings over twenty layers (610 places).
constexpr int StackMaxRow = 5;
constexpr int StackMaxInside = 20;
constexpr int StackInitialCount = 4;
constexpr float StackAngularDistance = 0.7f;
constexpr float StackDistanceZ = 1.0f;

UI::UICount* CountBadge() {
    Manager::UIManager* ui = Manager::UIManager::Instance();
    return ui ? ui->uiCount.Get() : nullptr;
}
} // namespace

void Player::OnCreate() {
    if (Manager::UIManager* ui = Manager::UIManager::Instance()) {
        _levelProgressBar = dynamic_cast<Quillbeam::UI::Game::LevelProgressBar*>(ui->levelBar.Get());
    }
    playerMovement = GetComponent<PlayerMovement>();

    auto stack = std::make_unique<MultiplierStack>(World());
    stack->MaxRow = StackMaxRow;
    stack->MaxInside = StackMaxInside;
    stack->InitialCount = StackInitialCount;
    stack->AngularDistance = StackAngularDistance;
    stack->DistanceZ = StackDistanceZ;
    stack->OnObjectCreate = [this](Kiln::SceneObject* tooth) { OnToothCreate(tooth); };
    stack->OnObjectDestroy = [this](Kiln::SceneObject* tooth) { OnToothDestroy(tooth); };
    multiplierStack = std::move(stack);
    multiplierStack->InitializeSlots();
    ReserveTeeth();
}

// Every tooth may be alive at once, and so may the bursts of all of them (the finish spends every
// tooth): the world keeps storage for that many copies, so that gates, objectives and the finish
// allocate nothing while they make and spend teeth.
void Player::ReserveTeeth() {
    const auto& prefabs = Data::GameData::Instance().prefabSettings;
    for (const Kiln::ObjectRef* prefab : {&prefabs.toothPrefab, &prefabs.destructiveToothPrefab}) {
        if (const Kiln::SceneObject* original = prefab->Get(); original && original->IsTemplate()) {
            World().ReserveCopies(*original, MaxToothCount);
        }
    }
}

void Player::OnAfterFrame() {
    UI::UICount* badge = CountBadge();
    auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance();
    Kiln::Camera* camera = rig ? rig->Camera() : nullptr;
    Kiln::Vec3 screenPoint{0, 0, 0};
    if (camera) {
        screenPoint = camera->WorldToScreenPoint(Transform().Position() + uiCountOffset);
    }
    if (auto* game = Manager::GameManager::Instance(); game && _levelProgressBar) {
        _levelProgressBar->SetProgress(_atFinish ? 1.0f : game->GameProgress());
    }
    if (badge && camera) {
        badge->Transform().SetPosition(screenPoint);
    }
    if (!_onObjective) {
        multiplierStack->RefreshPositionsSmoothly();
    }
}

void Player::SetOnObjective(bool onObjective) {
    _onObjective = onObjective;
    if (UI::UICount* badge = CountBadge()) {
        badge->Object().SetActive(!onObjective);
    }
}

int Player::ToothCount() const {
    return multiplierStack->Count();
}

void Player::SetToothCount(int count) {
    multiplierStack->ChangeCount(count);
}

bool Player::OnTriggerMultiplier(Multiplier& /*multiplier*/) {
    return Grant();
}

bool Player::OnTriggerObjective(Objective& /*objective*/) {
    return Grant();
}

// Gates and objectives share one flag: a gate granted at 0 s also refuses an objective that asks
// at 0.1 s. A refused request schedules nothing, so it does not lengthen the lockout.
bool Player::Grant() {
    if (_isTriggered) {
        return false;
    }
    _isTriggered = true;
    Schedule("UntriggerPlayer", TriggerLockoutSeconds, [this] { UntriggerPlayer(); });
    return true;
}

void Player::UntriggerPlayer() {
    // The lockout belongs to the scene's player, which is this one in every scene the game builds.
    if (auto* game = Manager::GameManager::Instance(); game && game->player) {
        game->player->SetIsTriggered(false);
    }
}

void Player::OnToothCreate(Kiln::SceneObject* /*tooth*/) {
    ShowToothCount();
}

void Player::OnToothDestroy(Kiln::SceneObject* /*tooth*/) {
    ShowToothCount();
}

void Player::ShowToothCount() {
    if (UI::UICount* badge = CountBadge()) {
        badge->SetCount(multiplierStack->Count());
    }
}

} // namespace Varnholt::Gameplay
