/*
 * Derives one scale from the window's shorter side and applies it to sizes and points, flipping y
 * for points.
 */
#include "input/ScreenSpace.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {
namespace {

float AtLeastOnePixel(float side) {
    return std::isfinite(side) && side >= 1 ? side : 1;
}

} // namespace

// The scale reads the clamped _windowSize, which is declared and so initialised first. A 540 x 960
// window gives scale 2, and its point (0, 960) becomes (0, 0).
ScreenSpace::ScreenSpace(Vec2 windowSize)
    : _windowSize(AtLeastOnePixel(windowSize.x), AtLeastOnePixel(windowSize.y)),
      _scale(static_cast<float>(Screen::ShortSide) / std::min(_windowSize.x, _windowSize.y)) {}

Screen ScreenSpace::GameScreen() const {
    return {static_cast<int>(std::lround(_windowSize.x * _scale)),
            static_cast<int>(std::lround(_windowSize.y * _scale))};
}

Vec2 ScreenSpace::ToGame(Vec2 windowPoint) const {
    return {windowPoint.x * _scale, (_windowSize.y - windowPoint.y) * _scale};
}

} // namespace Kiln
