/*
 * Turns frame times into a drawing scale: Count gathers a window and hands its mean to Decide,
 * which moves the scale through StepTo and its clamp. SetDevicePixelRatio moves the bounds of that
 * clamp and leaves the window and quick-window counts as they are.
 */
#include "backends/web/DrawingScale.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {

namespace {

float ValidRatio(float ratio) {
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0f;
}

} // namespace

DrawingScale::DrawingScale(float devicePixelRatio) : _ratio(ValidRatio(devicePixelRatio)) {
    _scale = Ceiling();
}

float DrawingScale::Ceiling() const {
    return std::min(_ratio, MostScale);
}

// A ratio below 1 makes both bounds equal: at 0.8 the scale stays 0.8.
float DrawingScale::Floor() const {
    return std::min(_ratio, LeastScale);
}

void DrawingScale::SetDevicePixelRatio(float ratio) {
    const float valid = ValidRatio(ratio);
    if (valid == _ratio) {
        return;
    }
    // Asked before _ratio changes, because Ceiling() is computed from it.
    const bool atCeiling = _scale >= Ceiling();
    _ratio = valid;
    // A page at its best sharpness stays there; one held down by slow frames keeps its scale if it can.
    _scale = atCeiling ? Ceiling() : std::clamp(_scale, Floor(), Ceiling());
}

bool DrawingScale::Count(float frameSeconds) {
    if (!(std::isfinite(frameSeconds) && frameSeconds > 0 && frameSeconds <= StallFrame)) {
        return false;
    }
    _windowSeconds += frameSeconds;
    // Both limits must be met: frames of 0.3 s pass WindowSeconds after two but wait for the
    // third.
    if (++_windowCount < WindowFrames || _windowSeconds < WindowSeconds) {
        return false;
    }
    const float before = _scale;
    Decide(_windowSeconds / static_cast<float>(_windowCount));
    _windowSeconds = 0;
    _windowCount = 0;
    return _scale != before;
}

void DrawingScale::Decide(float meanFrame) {
    const bool raisedLast = _justRaised;
    _justRaised = false;
    if (meanFrame > LongFrame) {
        _quickWindows = 0;
        if (raisedLast) {
            // Repeated failures wait for 4, 8, then 16 quick windows; the count is not lowered
            // again.
            _quickWindowsNeeded = std::min(_quickWindowsNeeded * 2, MostQuickWindows);
        }
        StepTo(_scale - Step);
    } else if (meanFrame < QuickFrame) {
        if (_scale < Ceiling() && ++_quickWindows >= _quickWindowsNeeded) {
            _quickWindows = 0;
            _justRaised = true;
            StepTo(_scale + Step);
        }
    } else {
        _quickWindows = 0;
    }
}

void DrawingScale::StepTo(float scale) {
    _scale = std::clamp(scale, Floor(), Ceiling());
}

} // namespace Kiln
