// The text atlas: the glyphs the game shows, baked from the font at build time (tools/font-atlas) as
// signed distance fields in one single-channel image. Metrics are in the atlas's own pixels at
// BakedSize(); text of size s scales them by s / BakedSize().
#pragma once

#include "core/Types.hpp"

#include <span>

namespace Kiln {

struct Glyph {
    char32_t codepoint = 0;
    Vec2 atlasMin{0, 0}; // the glyph's box in the atlas, in pixels from the top left
    Vec2 atlasMax{0, 0};
    Vec2 offset{0, 0}; // from the pen on the baseline to the box's top left, y down
    float advance = 0; // how far the pen moves after it
};

class FontAtlas {
public:
    static const FontAtlas& Baked();

    int Width() const;
    int Height() const;
    std::span<const unsigned char> Pixels() const;
    float BakedSize() const;
    float Spread() const;  // distance pixels across the whole value range
    float Ascent() const;  // above the baseline
    float Descent() const; // below it (negative)
    float LineGap() const;

    // The glyph for a character, or null when the atlas does not hold it.
    const Glyph* Find(char32_t codepoint) const;
    // The glyph, or the question mark for a character the atlas does not hold.
    const Glyph& FindOrFallback(char32_t codepoint) const;

private:
    FontAtlas();

    Glyph _ascii[128];
    Glyph _others[8];
    int _otherCount = 0;
};

} // namespace Kiln
