/*
 * Runs a click over copies of the bound actions and then of the listeners, each call inside the
 * world's Guard, so code run by the click can change either list without disturbing the loop.
 */
#include "ui/Button.hpp"

#include "ui/ButtonActionReceiver.hpp"

namespace Kiln {

void Button::Click() {
    const std::vector<ButtonAction> actions = _onClick;
    for (const ButtonAction& action : actions) {
        SceneObject* target = action.target.Get();
        if (!target) {
            continue;
        }
        // By index: a receiver may add components to its object.
        for (std::size_t i = 0; i < target->Components().size(); ++i) {
            Component& component = *target->Components()[i];
            if (auto* receiver = dynamic_cast<ButtonActionReceiver*>(&component)) {
                World().Guard(component, "OnButtonAction", [&] { receiver->OnButtonAction(action.action); });
            }
        }
    }
    // Copied only after the actions have run, so a listener added by an action is already called
    // in this click.
    const std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners) {
        World().Guard(*this, "click listener", [&] { listener(); });
    }
}

} // namespace Kiln
