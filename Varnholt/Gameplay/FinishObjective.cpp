/*
 * Runs the finish from the player's arrival until the scene ends. OnPlayerEnterObjective stops the
 * player, points the camera rig at the breakable object and fixes the tooth count; StartObjective
 * works from that count, so the entry has to run first. Two repeating calls spend teeth and parts
 * side by side until isCompleted, then the routine closes in the camera, waits, completes the
 * level and leaves Confetti running. The coin total read at creation is the base for the coins
 * earned in the tally.
 */
#include "Varnholt/Gameplay/FinishObjective.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/UI/CompletionTally.hpp"
#include "animation/Animator.hpp"
#include "render/Camera.hpp"
#include "storage/KeyValueStore.hpp"
#include "time/RoutineFrames.hpp"
#include "tween/TweenSystem.hpp"

namespace Varnholt::Gameplay {

void FinishObjective::OnCreate() {
    Objective::OnCreate();
    // The takeover's routine and the confetti find their frames ready, even at a session's first finish.
    Kiln::RoutineFrames::ReadyFrameOf(StartObjective());
    Kiln::RoutineFrames::ReadyFrameOf(Confetti());
    _animator = GetComponent<Kiln::Animator>();
    if (const Manager::UIManager* ui = Manager::UIManager::Instance(); ui && ui->uiCoinBar) {
        _coinsAtStart = ui->uiCoinBar->Value();
    }
}

void FinishObjective::OnPlayerEnterObjective() {
    if (Kiln::Animator* animator = _animator.Get()) {
        animator->SetEnabled(false);
    }
    Player* player = ScenePlayer();
    if (player) {
        StopPlayer(*player);
        player->ReachFinish();
    }
    if (auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance(); rig && fracturedObject) {
        rig->SetTarget(&fracturedObject->Transform());
    }
    ShowCameraState(FinishState);
    // Counted once: flights take no tooth off the stack, so the routine eats what is announced here.
    _teethAtFinish = player ? player->multiplierStack->Count() : 0;
    AnnounceStart(Events::ObjectiveKind::Finish, 0, _teethAtFinish); // costs nothing: it eats what there is
}

Kiln::Routine FinishObjective::StartObjective() {
    const float delay = Data::GameData::Instance().objectiveSettings.startObjectiveDelay;
    remainingDestroyTooth = _teethAtFinish;
    // Both calls share the first delay and spread their steps over the same time: with time 2, 20
    // teeth and 10 parts, a tooth goes every 0.1 s and a part every 0.2 s.
    ScheduleRepeating(DestroyToothCall, delay, time / static_cast<float>(remainingDestroyTooth),
                      [this] { DestroyTooth(); });
    ScheduleRepeating(DestroyPartCall, delay, time / static_cast<float>(PartCount()),
                      [this] { DestroyPart(); });
    co_await Kiln::WaitUntil{[this] { return isCompleted; }};
    CancelScheduled(DestroyToothCall);
    CancelScheduled(DestroyPartCall);
    // The camera move is given the same length as the wait after it, so the two end together.
    PushInCamera();
    co_await Kiln::WaitSeconds{time};
    AnnounceEnd(Events::ObjectiveResult::Pass);
    CompleteLevel();
    StartRoutine(Confetti());
}

void FinishObjective::PushInCamera() const {
    auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance();
    Kiln::Camera* camera = rig ? rig->Camera() : nullptr;
    if (!camera || &camera->Object() == &rig->Object()) {
        return; // a camera on the rig's own object has no offset to close
    }
    Kiln::SceneObject& shot = camera->Object();
    // Scales the camera's offset from its parent, so it moves straight towards the parent's
    // origin: (0, 5, -10) ends at (0, 3.5, -7).
    Systems<Kiln::TweenSystem>().MoveLocal(shot, shot.Transform().LocalPosition() * ClosingPushIn, time,
                                           Kiln::TweenOptions().SetEase(Kiln::Ease::InOutSine));
}

void FinishObjective::CompleteLevel() {
    if (auto* game = Manager::GameManager::Instance()) {
        game->OnLevelCompleted();
    }
    const Manager::UIManager* ui = Manager::UIManager::Instance();
    // Without a coin bar nothing is written, and the total stored earlier stays.
    if (ui && ui->uiCoinBar) {
        Systems<Kiln::KeyValueStore>().SetInt(CoinKey, ui->uiCoinBar->Value());
    }
    ShowTally();
}

void FinishObjective::ShowTally() const {
    const Manager::UIManager* ui = Manager::UIManager::Instance();
    if (!ui) {
        return;
    }
    // With 120 coins at the start and 135 now, the tally gets 15 earned and 135 in total; without
    // a coin bar it gets 0 earned.
    const int total = ui->uiCoinBar ? ui->uiCoinBar->Value() : _coinsAtStart;
    if (UI::CompletionTally* tally = ui->uiCompletionTally.Get()) {
        tally->Show(total - _coinsAtStart, total, _teethAtFinish);
    }
}

Kiln::Routine FinishObjective::Confetti() {
    while (true) {
        // Looked up afresh for each burst, since the broken object may be gone by then; the
        // finish's own place then serves as the centre.
        const FracturedObject* broken = fracturedObject.Get();
        const Kiln::Vec3 center = broken ? broken->Transform().Position() : Transform().Position();
        const Kiln::Vec3 position = center + Random().InsideUnitSphere() * ConfettiRadius;
        if (auto* pooler = Driftmark::Gameplay::ObjectPooler::Instance()) {
            pooler->SpawnFromPool(ConfettiPoolTag, position, Kiln::QuatIdentity, nullptr);
        }
        // Reached even without a pooler, so the endless loop gives up control on every pass.
        co_await Kiln::WaitSeconds{Random().Range(ConfettiMinSeconds, ConfettiMaxSeconds)};
    }
}

} // namespace Varnholt::Gameplay
