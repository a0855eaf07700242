#include "Quillbeam/Gameplay/Controls/Movement.hpp"

#include "Quillbeam/Manager/BaseGameManager.hpp"
#include "Quillbeam/Manager/BaseUIManager.hpp"

namespace Quillbeam::Gameplay::Controls {

void Movement::Move() {
    if (!_firstTouch) {
        if (auto* ui = Manager::BaseUIManager::Instance(); ui && ui->gameHintPanel) {
            ui->gameHintPanel->Object().SetActive(false);
        }
        // The level time is measured from the first move, not from the level's start.
        if (auto* game = Manager::BaseGameManager::Instance()) {
            game->SetGameTimer(game->NewStartedTimer());
        }
        _firstTouch = true;
        OnFirstMove();
    }
    OnMove();
}

void Movement::Stop() {
    OnStop();
}

} // namespace Quillbeam::Gameplay::Controls
