/*
 * Builds the sprite sheet from the included data on the first call; later calls return the same
 * object.
 */
#include "Varnholt/Art/GameSprites.hpp"

#include <cstdint>

namespace Varnholt::Art {
namespace {

#include "SpriteSheetData.inc"

} // namespace

const Kiln::SpriteSheet& GameSprites() {
    static const Kiln::SpriteSheet sheet(SheetWidth, SheetHeight, SheetPixels, SheetSprites);
    return sheet;
}

} // namespace Varnholt::Art
