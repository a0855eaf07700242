// Converts a backend's window coordinates to game pixels. Windows and browsers give positions in their own
// pixels with the origin at the top left and y growing downwards; the game works in game pixels, where
// the shorter side of the screen is always 1080 and the origin is at the bottom left with y up. One scale
// factor serves both axes, so the game's pixel constants (drag distances, spacing) mean the same on every
// screen and at every pixel density.
#pragma once

#include "core/Types.hpp"
#include "input/Screen.hpp"

namespace Kiln {

class ScreenSpace {
public:
    // A window side below one pixel (a minimised window), or not a finite number, counts as one pixel.
    explicit ScreenSpace(Vec2 windowSize);

    Vec2 WindowSize() const { return _windowSize; }
    float Scale() const { return _scale; } // game pixels per window pixel
    Screen GameScreen() const;             // the window's size in game pixels, rounded

    Vec2 ToGame(Vec2 windowPoint) const; // a position in the window to game pixels

private:
    Vec2 _windowSize;
    float _scale;
};

} // namespace Kiln
