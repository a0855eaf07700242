/*
 * Stores the level and the progress first, then passes them to whichever labels and image are
 * wired.
 */
#include "Quillbeam/UI/Game/LevelProgressBar.hpp"

#include "Quillbeam/UI/Game/ProgressBar.hpp"

#include <algorithm>
#include <string>

namespace Quillbeam::UI::Game {

void LevelProgressBar::SetLevel(int level) {
    _level = level;
    if (_currentLevelText) {
        _currentLevelText->SetText(std::to_string(level));
    }
    if (_nextLevelText) {
        _nextLevelText->SetText(std::to_string(level + 1));
    }
}

void LevelProgressBar::SetProgress(float progress) {
    // Text, fill and Progress() share the clamped value: 1.2 is kept as 1 and shows 100% with a
    // full image.
    _progress = std::clamp(progress, 0.0f, 1.0f);
    if (_progressText) {
        _progressText->SetText(ProgressBar::PercentText(_progress));
    }
    if (_progressImage) {
        _progressImage->SetFillAmount(_progress);
    }
}

} // namespace Quillbeam::UI::Game
