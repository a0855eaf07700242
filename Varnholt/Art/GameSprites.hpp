// The game's sprites: the shapes its panels and badges are drawn as, and its pictures (the tutorial's
// pointing hand, the coin, the pause icon and the result panels' decorations). The pictures are vector
// drawings in this folder, listed with the shapes in Sprites.json, and baked into one sheet by the build
// (tools/sprite-sheet); content names them by name. Every program that plays the game gives this sheet
// to its engine set-up.
#pragma once

#include "render/SpriteSheet.hpp"

namespace Varnholt::Art {

const Kiln::SpriteSheet& GameSprites();

} // namespace Varnholt::Art
