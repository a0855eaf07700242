// The images a world draws by name. An application brings one sheet of named sprites (usually baked at
// build time from its own drawings) in its engine set-up; the engine names no sprite of its own.
//
// A sprite is either a region of the sheet's picture or one of the shapes the quad shader draws crisply
// at any size (a plain rectangle, a rounded rectangle, a disc), so a panel of any proportions needs no
// image. The picture is premultiplied RGBA, rows from the top, so that filtering across a region's soft
// edge never darkens it. Content names sprites by name; a name the sheet does not hold is a content error
// when the content is loaded (see SpriteName).
#pragma once

#include "core/Types.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Kiln {

enum class SpriteShape { Rectangle, RoundedRectangle, Disc, Region };

struct Sprite {
    std::string_view name;
    SpriteShape shape = SpriteShape::Rectangle;
    float cornerRadius = 0;  // rounded rectangles: a fraction of the shorter half side
    Vec4 region{0, 0, 0, 0}; // regions: the picture's pixels (x0, y0, x1, y1) from the top left
};

class SpriteSheet {
public:
    // No picture and no sprites: every name is unknown.
    SpriteSheet() = default;
    // The names and the pixels are kept by reference: they must outlive the sheet (baked data does).
    // Throws std::invalid_argument for a picture of the wrong size, a region outside it, or a name that
    // is empty or given twice.
    SpriteSheet(int width, int height, std::span<const std::uint8_t> pixels, std::span<const Sprite> sprites);

    // The sprite of this name, or null.
    const Sprite* Find(std::string_view name) const;
    std::span<const Sprite> Sprites() const { return _sprites; } // by name
    int Width() const { return _width; }
    int Height() const { return _height; }
    std::span<const std::uint8_t> Pixels() const { return _pixels; } // RGBA, premultiplied

private:
    int _width = 0;
    int _height = 0;
    std::span<const std::uint8_t> _pixels;
    std::vector<Sprite> _sprites;
};

} // namespace Kiln
