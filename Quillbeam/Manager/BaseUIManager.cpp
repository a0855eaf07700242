/*
 * Registers the manager for as long as its object lives and routes a button's action string to the
 * matching handler, ignoring strings it does not know.
 */
#include "Quillbeam/Manager/BaseUIManager.hpp"

namespace Quillbeam::Manager {

void BaseUIManager::OnCreate() {
    Kiln::WorldInstance<BaseUIManager>::Claim(*this);
}

void BaseUIManager::OnDestroy() {
    Kiln::WorldInstance<BaseUIManager>::Release(*this);
}

void BaseUIManager::OnButtonAction(std::string_view action) {
    if (action == "OnNextButtonClick") {
        OnNextButtonClick();
    } else if (action == "OnRetryButtonClick") {
        OnRetryButtonClick();
    }
}

} // namespace Quillbeam::Manager
