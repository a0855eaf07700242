// How a quad draws a named sprite of a sprite sheet (render/SpriteSheet): a region of the sheet's
// picture, or a shape the quad shader draws itself. An empty name, or one the sheet does not hold (content
// cannot give one: its names are checked as they load), draws the plain rectangle.
#pragma once

#include "drawdata/QuadInstance.hpp"

#include <string_view>

namespace Kiln {

class SpriteSheet;

// Sets the quad's shape, corner radius and texture corners; its fill and colour stay as they are.
void ApplySprite(const SpriteSheet* sheet, std::string_view name, QuadInstance& quad);

} // namespace Kiln
