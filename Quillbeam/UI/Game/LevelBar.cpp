/*
 * Stores the level before touching the label, so Level() is right without one.
 */
#include "Quillbeam/UI/Game/LevelBar.hpp"

#include <fmt/format.h>

namespace Quillbeam::UI::Game {

void LevelBar::SetLevel(int level) {
    _level = level;
    if (_levelText) {
        _levelText->SetText(fmt::format("LEVEL {}", level));
    }
}

} // namespace Quillbeam::UI::Game
