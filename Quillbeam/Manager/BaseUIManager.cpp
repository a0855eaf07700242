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

} // namespace Quillbeam::Manager
