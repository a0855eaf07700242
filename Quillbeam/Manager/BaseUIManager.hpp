// The framework's UI manager: the one live instance that hands the game manager its panels and its
// level widget. What the result buttons do is the game's business, so both handlers are abstract;
// buttons in content reach them by the actions "OnNextButtonClick" and "OnRetryButtonClick".
//
// Instance() is its world's one live UI manager (runtime/WorldInstance.hpp): set at creation and cleared
// at destruction when it is still this one, so a reloaded scene registers its own manager.
#pragma once

#include "Quillbeam/UI/Game/HintPanel.hpp"
#include "Quillbeam/UI/UIObject.hpp"
#include "runtime/WorldInstance.hpp"
#include "ui/ButtonActionReceiver.hpp"

namespace Quillbeam::Manager {

class BaseUIManager : public Kiln::Behaviour, public Kiln::ButtonActionReceiver {
public:
    static BaseUIManager* Instance() { return Kiln::WorldInstance<BaseUIManager>::Current(); }

    Kiln::Ref<UI::UIObject> gamePanel;
    Kiln::Ref<UI::UIObject> levelCompletedPanel;
    Kiln::Ref<UI::UIObject> levelFailedPanel;
    Kiln::Ref<UI::Game::HintPanel> gameHintPanel;
    Kiln::Ref<UI::UIObject> levelBar;

    virtual void OnNextButtonClick() = 0;
    virtual void OnRetryButtonClick() = 0;
    void OnButtonAction(std::string_view action) override;

    void OnCreate() override;
    void OnDestroy() override;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("gamePanel", &BaseUIManager::gamePanel),
                               Kiln::Field("levelCompletedPanel", &BaseUIManager::levelCompletedPanel),
                               Kiln::Field("levelFailedPanel", &BaseUIManager::levelFailedPanel),
                               Kiln::Field("gameHintPanel", &BaseUIManager::gameHintPanel),
                               Kiln::Field("levelBar", &BaseUIManager::levelBar));
    }
};

} // namespace Quillbeam::Manager
