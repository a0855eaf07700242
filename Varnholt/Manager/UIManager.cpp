#include "Varnholt/Manager/UIManager.hpp"

#include "Varnholt/Events/GameEvents.hpp"
#include "assets/SceneManager.hpp"
#include "tween/TweenSystem.hpp"

#include <fmt/format.h>

namespace Varnholt::Manager {

std::string UIManager::FailReason(int needed, int had) {
    return fmt::format("needed {}, had {}", needed, had);
}

void UIManager::ShowFailReason(int needed, int had) {
    if (Kiln::TextLabel* label = uiFailReason.Get()) {
        label->SetText(FailReason(needed, had));
    }
}

void UIManager::OnCreate() {
    BaseUIManager::OnCreate();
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
