// One flat quad of the quad shader: sprites, particles, line segments, glyphs and UI images. The quad is
// centre +- axisX +- axisY; what fills it is chosen per quad, so every quad of a pass is one draw.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

// How a quad is filled (the shader's shape numbers).
enum class QuadShape { Rectangle = 0, RoundedRectangle = 1, Disc = 2, Picture = 3, Glyph = 4, Spark = 5 };

struct QuadInstance {
    Vec3 center{0, 0, 0};
    Vec3 axisX{0.5f, 0, 0}; // half of the quad's width, along its own x
    Vec3 axisY{0, 0.5f, 0}; // half of its height
    Vec4 color{1, 1, 1, 1};
    Vec4 uvRect{0, 0, 1, 1}; // atlas corners (u0, v0, u1, v1) for glyphs and pictures
    Vec4 params{0, 0, 1, 0}; // shape, corner radius (fraction of the shorter half side), fill, fill method
};

} // namespace Kiln
