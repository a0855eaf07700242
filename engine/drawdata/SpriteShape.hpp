// Sprites are named in content ("coin", "button"); the backend has no image files, so each name stands
// for a shape the quad shader draws crisply at any size. Unknown names fall back to a rounded panel,
// and an empty name is a plain rectangle.
#pragma once

#include "drawdata/QuadInstance.hpp"

#include <string_view>

namespace Kiln {

struct SpriteLook {
    QuadShape shape = QuadShape::Rectangle;
    float cornerRadius = 0; // fraction of the shorter half side, for rounded shapes
};

SpriteLook LookOfSprite(std::string_view sprite);

} // namespace Kiln
