// The game screen's resolution in game pixels: 1080 across its shorter side on every device, the longer
// side following the window's aspect. Headless runs use a portrait phone screen, 1080 x 1920.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

class Screen {
public:
    static constexpr int ShortSide = 1080;

    Screen() = default; // headless: 1080 x 1920
    Screen(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

    friend bool operator==(const Screen&, const Screen&) = default;

private:
    int _width = ShortSide;
    int _height = 1920;
};

} // namespace Kiln
