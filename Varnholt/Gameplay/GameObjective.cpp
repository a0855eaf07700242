/*
 * Runs an objective that asks for a number of teeth, value, and decides whether the player may go
 * on. Entry stops the player and compares the stack with value; StartObjective plays the eating to
 * its end whatever the result, and only then reads _isFail to fail the level or release the
 * player. A gift box takes two rounds: the box is eaten at no cost in teeth, then OpenGift swaps
 * fracturedObject for the gift and the steps are scheduled again, with teeth. BoxBeingEaten tells
 * the rounds apart by the type of fracturedObject.
 */
#include "Varnholt/Gameplay/GameObjective.hpp"

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/Giftbox.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/UI/UICount.hpp"

#include <algorithm>

namespace Varnholt::Gameplay {

namespace {
const Data::GameData::ObjectiveSettings& Settings() {
    return Data::GameData::Instance().objectiveSettings;
}
} // namespace

UI::UICount* GameObjective::ValueUi() const {
    return _valueUi.Get();
}

float GameObjective::ColorFraction(int count, int maxValue) {
    if (maxValue <= 0) {
        return count > 0 ? 1.0f : 0.0f; // no ramp to place the count on: never divide by it
    }
    // 5 of 20 gives 0.25; a count above maxValue stays at 1 and a negative one at 0.
    return std::clamp(static_cast<float>(count) / static_cast<float>(maxValue), 0.0f, 1.0f);
}

Giftbox* GameObjective::BoxBeingEaten() const {
    return dynamic_cast<Giftbox*>(fracturedObject.Get());
}

void GameObjective::Initialize() {
    Objective::Initialize();
    // Once OpenGift has swapped in a gift that is not a box itself, this draw is skipped and value
    // keeps the number drawn for the box.
    if (const Giftbox* box = BoxBeingEaten()) {
        value = Random().Range(box->minValue, box->maxValue);
    }
    remainingDestroyTooth = value;
    RefreshBadge();
}

void GameObjective::RefreshBadge() {
    UI::UICount* badge = _valueUi.Get();
    if (!badge) {
        return;
    }
    const bool hidden = BoxBeingEaten() != nullptr;
    badge->SetIsHidden(hidden);
    badge->SetCount(value);
    const auto& settings = Settings();
    badge->SetBackgroundColor(hidden ? settings.maxColor
                                     : Kiln::Color::Lerp(settings.minColor, settings.maxColor,
                                                         ColorFraction(value, settings.maxValue)));
}

void GameObjective::OnPlayerEnterObjective() {
    Player* player = ScenePlayer();
    if (!player) {
        return;
    }
    StopPlayer(*player);
    ShowCameraState(PrepareState);
    _teethBrought = player->multiplierStack->Count();
    // A tie fails: with value 10, 10 teeth fail and 11 pass. The flag only marks the outcome; the
    // eating still runs.
    if (value >= _teethBrought) {
        _isFail = true; // the stack needs at least value + 1 teeth
    }
    AnnounceStart(BoxBeingEaten() ? Events::ObjectiveKind::Gift : Events::ObjectiveKind::Counted, value);
}

void GameObjective::OnDestroyTooth() {
    --remainingDestroyTooth;
    if (UI::UICount* badge = _valueUi.Get()) {
        badge->SetCount(remainingDestroyTooth);
    }
}

void GameObjective::ScheduleSteps(float firstDelay, bool spendTeeth) {
    if (spendTeeth) {
        // Spreads value teeth over time: time 2 and value 8 give one every 0.25 s.
        ScheduleRepeating(DestroyToothCall, firstDelay, time / static_cast<float>(value),
                          [this] { DestroyTooth(); });
    }
    ScheduleRepeating(DestroyPartCall, firstDelay, time / static_cast<float>(PartCount()),
                      [this] { DestroyPart(); });
}

void GameObjective::CancelSteps() {
    CancelScheduled(DestroyToothCall);
    CancelScheduled(DestroyPartCall);
}

Kiln::Routine GameObjective::StartObjective() {
    const float delay = Settings().startObjectiveDelay;
    co_await Kiln::WaitSeconds{delay};
    ShowCameraState(EatingState);
    ScheduleSteps(0, BoxBeingEaten() == nullptr); // no tooth is spent on the box itself
    co_await Kiln::WaitUntil{[this] { return isCompleted; }};
    CancelSteps();

    if (const Giftbox* box = BoxBeingEaten()) {
        OpenGift(*box);
        ScheduleSteps(delay, true);
        co_await Kiln::WaitUntil{[this] { return isCompleted; }};
        CancelSteps();
    }

    // Set at entry or in OpenGift and not cleared in between, so a fail at entry holds through the
    // gift round.
    if (_isFail) {
        AnnounceEnd(Events::ObjectiveResult::Fail);
        if (auto* ui = Manager::UIManager::Instance()) {
            ui->ShowFailReason(value, _teethBrought);
        }
        if (auto* game = Manager::GameManager::Instance()) {
            game->OnLevelFailed(); // the player stays stopped, the teeth stay where they are
        }
        co_return;
    }
    // Comes first, so the player is already set moving when listeners hear of the pass.
    Release();
    AnnounceEnd(Events::ObjectiveResult::Pass);
}

void GameObjective::OpenGift(const Giftbox& box) {
    const Kiln::SceneObject* gift = box.giftObject.Get();
    // A missing gift leaves fracturedObject null, and BoxBeingEaten then returns null as well.
    fracturedObject = gift ? gift->GetComponent<FracturedObject>() : nullptr;
    Initialize();
    // Checked again against the size of _teethList, by the same rule: a tie fails.
    if (value >= static_cast<int>(_teethList.size())) {
        _isFail = true;
    }
    const FracturedObject* broken = fracturedObject.Get();
    if (!broken || broken->Parts().empty()) {
        return; // nothing to bite: the first part step completes the gift
    }
    const auto& parts = broken->Parts();
    // Teeth share the parts in turn: 5 teeth on 3 parts take parts 0, 1, 2, 0, 1. The empty check
    // above also keeps this remainder from dividing by zero.
    for (std::size_t i = 0; i < _teethList.size(); ++i) {
        Teeth* tooth = _teethList[i].Get();
        Kiln::SceneObject* part = parts[i % parts.size()].Get();
        if (tooth && part) {
            tooth->SetTargetWithBackForce(*part);
        }
    }
}

void GameObjective::Release() {
    Player* player = ScenePlayer();
    // Without a player nothing is released, and the camera keeps its state too.
    if (!player) {
        return;
    }
    player->SetOnObjective(false);
    if (PlayerMovement* movement = player->playerMovement.Get()) {
        movement->SetIsMoving(true);
        movement->SetIsControlEnabled(true);
    }
    for (const Kiln::Ref<Teeth>& entry : _teethList) {
        if (Teeth* tooth = entry.Get()) {
            tooth->ClearTarget();
        }
    }
    player->multiplierStack->RefreshSlotObjectsPositions(ReturnSeconds);
    if (auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance()) {
        rig->SetTarget(&player->Transform());
    }
    ShowCameraState(NormalState);
}

} // namespace Varnholt::Gameplay
