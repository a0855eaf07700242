// This game's UI manager: the framework's panels plus the player's count badge, the coin bar and what
// the flying coins need. Both result buttons stop every tween and reload the scene "Game", which starts
// whatever level is saved by then. The failure panel says why the level failed: what the objective
// cost and how many teeth the player brought to it; the completion panel's tally, what the level earned.
// The flying coins are copies of uiCoinPrefab: storage for FlyingCoinsReserved of them is made when the
// manager is created, so that the coins of a finish fly without allocating (more at once are made then).
#pragma once

#include "Quillbeam/Manager/BaseUIManager.hpp"
#include "Varnholt/UI/CompletionTally.hpp"
#include "Varnholt/UI/UICount.hpp"
#include "Varnholt/UI/UIValue.hpp"
#include "ui/TextLabel.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace Varnholt::Manager {

class UIManager : public Quillbeam::Manager::BaseUIManager {
public:
    static constexpr std::string_view GameSceneName = "Game";
    // A coin flies for half a second; the finish's fastest part steps keep fewer than this in the air.
    static constexpr std::size_t FlyingCoinsReserved = 48;
    // Room the failure's reason keeps for its text, made when the manager is created.
    static constexpr std::size_t FailReasonRoom = 32;

    // The live UI manager when it is this game's, otherwise null.
    static UIManager* Instance() {
        BaseUIManager* live = BaseUIManager::Instance();
        // The component type remembers the answer: a cast would walk the class tree at every call.
        return live && live->Type().Is<UIManager>(*live) ? static_cast<UIManager*>(live) : nullptr;
    }

    Kiln::Ref<UI::UICount> uiCount;
    Kiln::Ref<UI::UIValue> uiCoinBar;
    Kiln::ObjectRef uiCoinImage;
    Kiln::ObjectRef uiCoinPrefab;
    Kiln::Ref<Kiln::TextLabel> uiFailReason;
    Kiln::Ref<UI::CompletionTally> uiCompletionTally;

    // "needed 12, had 9": the objective's cost against the teeth that met it.
    void ShowFailReason(int needed, int had);

    void OnCreate() override;
    void OnNextButtonClick() override;
    void OnRetryButtonClick() override;

    static auto Fields() {
        return std::tuple_cat(
            BaseUIManager::Fields(),
            Kiln::FieldList(Kiln::Field("uiCount", &UIManager::uiCount),
                            Kiln::Field("uiCoinBar", &UIManager::uiCoinBar),
                            Kiln::Field("uiCoinImage", &UIManager::uiCoinImage),
                            Kiln::Field("uiCoinPrefab", &UIManager::uiCoinPrefab),
                            Kiln::Field("uiFailReason", &UIManager::uiFailReason),
                            Kiln::Field("uiCompletionTally", &UIManager::uiCompletionTally)));
    }

private:
    void ReloadGame();
};

} // namespace Varnholt::Manager
