// A picture being painted: premultiplied RGBA in floating point, rows from the top. Each shape is painted
// over what is there with its coverage: every pixel is sampled on a grid of Samples x Samples points and
// the share of points inside the shape is how much of the shape's colour it takes (coverage
// antialiasing), so edges come out smooth at any size the picture is drawn at.
#pragma once

#include "Outline.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace SpriteSheetTool {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1; // straight, 0 to 1
};

enum class FillRule { NonZero, EvenOdd };

class Picture {
public:
    static constexpr int Samples = 8;

    Picture(int width, int height);

    // Paints the outline, given in drawing units that `scale` turns into pixels.
    void Paint(const Outline& outline, Colour colour, FillRule rule, double scale);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Premultiplied RGBA bytes, rows from the top.
    std::vector<std::uint8_t> Bytes() const;

private:
    std::vector<int> CoveredSamples(const Outline& outline, FillRule rule, double scale) const;

    int _width;
    int _height;
    std::vector<std::array<double, 4>> _pixels;
};

} // namespace SpriteSheetTool
