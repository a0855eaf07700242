/*
 * Answers questions about the running game by looking up the game manager afresh on each call, so
 * no pointer is kept across scene loads. Without a manager or player the number readers fall back
 * to 0.
 */
#include "Varnholt/Play/GameReadout.hpp"

#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"

#include "ui/Button.hpp"
#include "ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

namespace Varnholt::Play::GameReadout {

namespace {

const Gameplay::Player* ThePlayer() {
    const auto* game = Manager::GameManager::Instance();
    return game ? game->player.Get() : nullptr;
}

// A button can carry several actions; one exact match of the name is enough.
bool Runs(const Kiln::Button& button, std::string_view action) {
    return std::any_of(button.Actions().begin(), button.Actions().end(),
                       [action](const Kiln::ButtonAction& bound) { return bound.action == action; });
}

} // namespace

int Level() {
    const auto* game = Manager::GameManager::Instance();
    return game ? game->CurrentLevel() : 0;
}

int Attempt() {
    const auto* game = Manager::GameManager::Instance();
    return game ? game->AttemptNum() : 0;
}

float PlayerX() {
    const auto* player = ThePlayer();
    // A runner standing at x = 0 reads the same as no runner, so this number alone cannot tell
    // whether a game is on.
    return player ? player->Transform().Position().x : 0.0f;
}

int Teeth() {
    const auto* player = ThePlayer();
    return player ? player->ToothCount() : 0;
}

std::optional<Kiln::Vec2> ButtonCenter(Kiln::World& world, std::string_view action) {
    std::vector<Kiln::Button*> buttons;
    for (const Kiln::SceneObject* root : world.Roots()) {
        root->GetComponentsInChildren(buttons);
    }
    for (const Kiln::Button* button : buttons) {
        const auto* rect = button->GetComponent<Kiln::RectTransform>();
        // Hidden, disabled or non-interactable buttons are passed over, and the first match in the
        // collected order wins.
        if (rect && button->IsActiveAndEnabled() && button->Interactable() && Runs(*button, action)) {
            return rect->ScreenRect().Center();
        }
    }
    return std::nullopt;
}

} // namespace Varnholt::Play::GameReadout
