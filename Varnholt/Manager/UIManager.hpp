// This game's UI manager: the framework's panels plus the player's count badge, the coin bar and what
// the flying coins need. Both result buttons stop every tween and reload the scene "Game", which starts
// whatever level is saved by then.
#pragma once

#include "Quillbeam/Manager/BaseUIManager.hpp"
#include "Varnholt/UI/UICount.hpp"
#include "Varnholt/UI/UIValue.hpp"

#include <string_view>

namespace Varnholt::Manager {

class UIManager : public Quillbeam::Manager::BaseUIManager {
public:
    static constexpr std::string_view GameSceneName = "Game";

    // The live UI manager when it is this game's, otherwise null. Asked for every frame, so the manager
    // remembers itself at creation rather than being found with a cast at every call.
    static UIManager* Instance() {
        return _created && BaseUIManager::Instance() == _created ? _created : nullptr;
    }

    Kiln::Ref<UI::UICount> uiCount;
    Kiln::Ref<UI::UIValue> uiCoinBar;
    Kiln::ObjectRef uiCoinImage;
    Kiln::ObjectRef uiCoinPrefab;

    void OnCreate() override;
    void OnDestroy() override;
    void OnNextButtonClick() override;
    void OnRetryButtonClick() override;

    static auto Fields() {
        return std::tuple_cat(BaseUIManager::Fields(),
                              Kiln::FieldList(Kiln::Field("uiCount", &UIManager::uiCount),
                                              Kiln::Field("uiCoinBar", &UIManager::uiCoinBar),
                                              Kiln::Field("uiCoinImage", &UIManager::uiCoinImage),
                                              Kiln::Field("uiCoinPrefab", &UIManager::uiCoinPrefab)));
    }

private:
    void ReloadGame();

    static UIManager* _created; // the one created last and not destroyed yet, or null
};

} // namespace Varnholt::Manager
