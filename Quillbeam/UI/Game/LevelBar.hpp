// The level number as text: "LEVEL 9". A missing label is skipped.
#pragma once

#include "Quillbeam/Interfaces/ILevelBar.hpp"
#include "Quillbeam/UI/UIObject.hpp"
#include "ui/TextLabel.hpp"

namespace Quillbeam::UI::Game {

class LevelBar : public UIObject, public Interfaces::ILevelBar {
public:
    int Level() const override { return _level; }
    void SetLevel(int level) override;

    static auto Fields() { return Kiln::FieldList(Kiln::Field("_levelText", &LevelBar::_levelText)); }

private:
    Kiln::Ref<Kiln::TextLabel> _levelText;
    int _level = 0;
};

} // namespace Quillbeam::UI::Game
