#include "Varnholt/Manager/UIManager.hpp"

#include "Varnholt/Events/GameEvents.hpp"
#include "assets/SceneManager.hpp"
#include "tween/TweenSystem.hpp"

namespace Varnholt::Manager {

void UIManager::ShowFailReason(int needed, int had) {
    if (Kiln::TextLabel* label = uiFailReason.Get()) {
        label->SetFormattedText("needed {}, had {}", needed, had);
    }
}

void UIManager::OnCreate() {
    BaseUIManager::OnCreate();
    // Room made now for what the level's frames add or write, so that none of them allocates: the
    // failure's reason, the tally's texts and the flying coins under the game panel.
    if (Kiln::TextLabel* label = uiFailReason.Get()) {
        label->ReserveText(FailReasonRoom);
    }
    if (UI::CompletionTally* tally = uiCompletionTally.Get()) {
        tally->ReserveTexts();
    }
    if (Quillbeam::UI::UIObject* panel = gamePanel.Get()) {
        Kiln::Transform& children = panel->Transform();
        children.ReserveChildren(children.ChildCount() + static_cast<int>(FlyingCoinsReserved));
    }
    if (const Kiln::SceneObject* coin = uiCoinPrefab.Get(); coin && coin->IsTemplate()) {
        World().ReserveCopies(*coin, FlyingCoinsReserved);
    }
}

void UIManager::OnNextButtonClick() {
    ReloadGame();
}

void UIManager::OnRetryButtonClick() {
    ReloadGame();
}

void UIManager::ReloadGame() {
    Events::GameEvents::Announce(World(), [](Events::GameEventListener& l) { l.OnButtonTap(); });
    // Stopped first, so that no tween of this scene goes on acting on the reloaded one.
    Systems<Kiln::TweenSystem>().StopAll();
    Systems<Kiln::SceneManager>().LoadScene(std::string(GameSceneName));
}

} // namespace Varnholt::Manager
