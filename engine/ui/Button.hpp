// A button: clicked by a press (a tap or a click) that goes down and comes up over it, as the UI raycast
// finds it (the UI system does this). A click runs the actions bound in content, then the listeners
// added in code, in order. A button that is not interactable still catches raycasts but is not clicked.
#pragma once

#include "scene/World.hpp"
#include "ui/ButtonAction.hpp"

#include <functional>
#include <vector>

namespace Kiln {

class Button : public Component {
public:
    using Listener = std::function<void()>;

    static auto Fields() {
        return FieldList(Field("interactable", &Button::_interactable), Field("onClick", &Button::_onClick));
    }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    const std::vector<ButtonAction>& Actions() const { return _onClick; }
    void AddAction(ButtonAction action) { _onClick.push_back(std::move(action)); }

    // Listeners are not copied with the button: they belong to the code that added them.
    void AddClickListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllClickListeners() { _listeners.clear(); }

    // Runs the click now. An exception from one action or listener is logged and the rest still run;
    // listeners may add or remove listeners while they run (the change applies from the next click).
    void Click();

private:
    bool _interactable = true;
    std::vector<ButtonAction> _onClick;
    std::vector<Listener> _listeners;
};

} // namespace Kiln
