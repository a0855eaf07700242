#include "input/Screen.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {

// A side below one pixel (a minimised window) is kept at one, so that nothing divides by zero later.
Screen::Screen(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}

namespace {

// `low` and `high` insets across a side of `side`: each at least 0, together at most the side.
void KeepWithin(float& low, float& high, float side) {
    const auto valid = [side](float inset) {
        return std::isfinite(inset) ? std::clamp(inset, 0.0f, side) : 0.0f;
    };
    low = valid(low);
    high = std::min(valid(high), side - low);
}

} // namespace

void Screen::SetInsets(ScreenInsets insets) {
    KeepWithin(insets.left, insets.right, static_cast<float>(_width));
    KeepWithin(insets.bottom, insets.top, static_cast<float>(_height));
    _insets = insets;
}

} // namespace Kiln
