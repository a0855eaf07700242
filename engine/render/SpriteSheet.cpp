/*
 * Builds a sheet that is checked once, at construction, and only searched afterwards. The
 * constructor sorts its own copy of the sprites, which brings equal names side by side for the
 * duplicate check and lets the lookup use a binary search.
 */
#include "render/SpriteSheet.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Kiln {
namespace {

// The far corner is exclusive: a 64 x 64 picture holds (0, 0, 64, 64), while (8, 8, 8, 16) fails
// for having no width.
bool RegionFits(const Vec4& region, int width, int height) {
    return region.x >= 0 && region.y >= 0 && region.x < region.z && region.y < region.w &&
           region.z <= static_cast<float>(width) && region.w <= static_cast<float>(height);
}

} // namespace

SpriteSheet::SpriteSheet(int width, int height, std::span<const std::uint8_t> pixels,
                         std::span<const Sprite> sprites)
    : _width(width), _height(height), _pixels(pixels), _sprites(sprites.begin(), sprites.end()) {
    // The sign tests come first, since a negative size would turn huge as unsigned. A 2 x 3
    // picture needs 24 bytes.
    if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("a sprite sheet's picture must hold width x height RGBA pixels");
    }
    std::sort(_sprites.begin(), _sprites.end(),
              [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        const Sprite& sprite = _sprites[i];
        if (sprite.name.empty() || (i > 0 && _sprites[i - 1].name == sprite.name)) {
            throw std::invalid_argument("sprite names must be unique and not empty: \"" +
                                        std::string(sprite.name) + "\"");
        }
        if (sprite.shape == SpriteShape::Region && !RegionFits(sprite.region, width, height)) {
            throw std::invalid_argument("the sprite \"" + std::string(sprite.name) +
                                        "\" has a region outside its sheet");
        }
    }
}

const Sprite* SpriteSheet::Find(std::string_view name) const {
    const auto found =
        std::lower_bound(_sprites.begin(), _sprites.end(), name,
                         [](const Sprite& sprite, std::string_view n) { return sprite.name < n; });
    // The search stops at the first name not below the one sought, so equality is still to be
    // tested.
    return found != _sprites.end() && found->name == name ? &*found : nullptr;
}

} // namespace Kiln
