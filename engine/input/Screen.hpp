// The game screen's resolution in game pixels: 1080 across its shorter side on every device, the longer
// side following the window's aspect. Headless runs use a portrait phone screen, 1080 x 1920.
//
// Insets() are the screen's edges that a notch, rounded corners or the system's bars may cover, in game
// pixels from each side (none on a desktop window or headless). The UI lays its panels out inside them.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

struct ScreenInsets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

class Screen {
public:
    static constexpr int ShortSide = 1080;

    Screen() = default; // headless: 1080 x 1920
    Screen(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

    const ScreenInsets& Insets() const { return _insets; }
    // Each inset is kept within [0, the side across it] (a value that is not a finite number is 0), and
    // opposite insets together within the side, so that the area between them is never negative.
    void SetInsets(ScreenInsets insets);

    friend bool operator==(const Screen&, const Screen&) = default;

private:
    int _width = ShortSide;
    int _height = 1920;
    ScreenInsets _insets;
};

} // namespace Kiln
