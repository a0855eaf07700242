/*
 * Runs the end of a level once the player arrives: it stops the player, points the camera at the
 * breakable object, then lets two repeating calls spend teeth and remove parts side by side.
 * StartObjective waits for the inherited isCompleted flag, pauses, announces a pass, completes the
 * level and leaves confetti running.
 */
#include "Varnholt/Gameplay/FinishObjective.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "animation/Animator.hpp"
#include "storage/KeyValueStore.hpp"

namespace Varnholt::Gameplay {

void FinishObjective::OnCreate() {
    Objective::OnCreate();
    _animator = GetComponent<Kiln::Animator>();
}

void FinishObjective::OnPlayerEnterObjective() {
    if (Kiln::Animator* animator = _animator.Get()) {
        animator->SetEnabled(false);
    }
    if (Player* player = ScenePlayer()) {
        StopPlayer(*player);
    }
    if (auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance(); rig && fracturedObject) {
        rig->SetTarget(&fracturedObject->Transform());
    }
    ShowCameraState(FinishState);
    AnnounceStart(Events::ObjectiveKind::Finish, 0); // the finish costs nothing: it eats what there is
}

Kiln::Routine FinishObjective::StartObjective() {
    const float delay = Data::GameData::Instance().objectiveSettings.startObjectiveDelay;
    const Player* player = ScenePlayer();
    remainingDestroyTooth = player ? player->multiplierStack->Count() : 0;
    // Both calls share the delay and divide the same time by their own count, so they finish at
    // about the same moment: with time 3, 30 teeth go 0.1 s apart and 6 parts 0.5 s apart.
    ScheduleRepeating(DestroyToothCall, delay, time / static_cast<float>(remainingDestroyTooth),
                      [this] { DestroyTooth(); });
    ScheduleRepeating(DestroyPartCall, delay, time / static_cast<float>(PartCount()),
                      [this] { DestroyPart(); });
    co_await Kiln::WaitUntil{[this] { return isCompleted; }};
    // Cancelled before the pause below, or both steps would keep firing through it.
    CancelScheduled(DestroyToothCall);
    CancelScheduled(DestroyPartCall);
    co_await Kiln::WaitSeconds{time};
    AnnounceEnd(Events::ObjectiveResult::Pass);
    CompleteLevel();
    // Confetti loops without end, so it runs as a routine of its own and is not awaited.
    StartRoutine(Confetti());
}

void FinishObjective::CompleteLevel() {
    if (auto* game = Manager::GameManager::Instance()) {
        game->OnLevelCompleted();
    }
    const Manager::UIManager* ui = Manager::UIManager::Instance();
    // Without a coin bar nothing is written, and the stored total stays as it was.
    if (ui && ui->uiCoinBar) {
        Systems<Kiln::KeyValueStore>().SetInt(CoinKey, ui->uiCoinBar->Value());
    }
}

Kiln::Routine FinishObjective::Confetti() {
    while (true) {
        // Looked up again for each burst: once the object is gone, the confetti centres on the
        // finish itself.
        const FracturedObject* broken = fracturedObject.Get();
        const Kiln::Vec3 center = broken ? broken->Transform().Position() : Transform().Position();
        const Kiln::Vec3 position = center + Random().InsideUnitSphere() * ConfettiRadius;
        if (auto* pooler = Driftmark::Gameplay::ObjectPooler::Instance()) {
            pooler->SpawnFromPool(ConfettiPoolTag, position, Kiln::QuatIdentity, nullptr);
        }
        co_await Kiln::WaitSeconds{Random().Range(ConfettiMinSeconds, ConfettiMaxSeconds)};
    }
}

} // namespace Varnholt::Gameplay
