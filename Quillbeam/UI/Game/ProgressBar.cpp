#include "Quillbeam/UI/Game/ProgressBar.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Quillbeam::UI::Game {

std::string ProgressBar::PercentText(float clampedProgress) {
    // In single precision on purpose: 0.374f * 100 is just above 37.4, so the text reads 38%.
    const float percent = std::ceil(clampedProgress * 100.0f);
    return fmt::format("{}%", static_cast<int>(percent));
}

void ProgressBar::SetProgress(float progress) {
    _progress = std::clamp(progress, 0.0f, 1.0f);
    if (_progressText) {
        _progressText->SetText(PercentText(_progress));
    }
    if (_progressImage) {
        _progressImage->SetFillAmount(_progress);
    }
}

} // namespace Quillbeam::UI::Game
