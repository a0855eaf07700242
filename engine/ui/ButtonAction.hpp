// A click action bound in content: the named action is handed to every ButtonActionReceiver on the
// target object ("onClick": [{"target": {"ref": "manager"}, "action": "Retry"}]).
#pragma once

#include "scene/Fields.hpp"
#include "scene/Ref.hpp"

#include <string>

namespace Kiln {

struct ButtonAction {
    ObjectRef target;
    std::string action;

    static auto Fields() {
        return FieldList(Field("target", &ButtonAction::target), Field("action", &ButtonAction::action));
    }
};

} // namespace Kiln
