// The panel that shows how to play. The game manager shows it at the start of level 1 when
// showOnlyFirstLevel is set; the player hides it on the first move.
#pragma once

#include "Quillbeam/UI/UIObject.hpp"

namespace Quillbeam::UI::Game {

class HintPanel : public UIObject {
public:
    bool showOnlyFirstLevel = false;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("showOnlyFirstLevel", &HintPanel::showOnlyFirstLevel));
    }
};

} // namespace Quillbeam::UI::Game
