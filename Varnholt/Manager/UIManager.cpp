#include "Varnholt/Manager/UIManager.hpp"

#include "Varnholt/Events/GameEvents.hpp"
#include "assets/SceneManager.hpp"
#include "tween/TweenSystem.hpp"

namespace Varnholt::Manager {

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
