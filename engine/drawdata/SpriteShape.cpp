/*
 * Maps a sprite name to a shape and corner radius by exact, case-sensitive comparison, so "Button"
 * misses its branch and gets the final fallback radius of 0.35.
 */
#include "drawdata/SpriteShape.hpp"

namespace Kiln {

SpriteLook LookOfSprite(std::string_view sprite) {
    if (sprite.empty()) {
        return {QuadShape::Rectangle, 0};
    }
    if (sprite == "circle" || sprite == "hand" || sprite == "dot") {
        return {QuadShape::Disc, 0};
    }
    if (sprite == "coin") {
        return {QuadShape::Coin, 0};
    }
    if (sprite == "button") {
        return {QuadShape::RoundedRectangle, 0.45f};
    }
    return {QuadShape::RoundedRectangle, 0.35f};
}

} // namespace Kiln
