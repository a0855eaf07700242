/*
 * Keeps the static instance pointer in step with the manager's lifetime and turns action names
 * from buttons into calls of the game's handlers; other names do nothing.
 */
#include "Quillbeam/Manager/BaseUIManager.hpp"

namespace Quillbeam::Manager {

BaseUIManager* BaseUIManager::_instance = nullptr;

void BaseUIManager::OnCreate() {
    _instance = this;
}

void BaseUIManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void BaseUIManager::OnButtonAction(std::string_view action) {
    if (action == "OnNextButtonClick") {
        OnNextButtonClick();
    } else if (action == "OnRetryButtonClick") {
        OnRetryButtonClick();
    }
}

} // namespace Quillbeam::Manager
