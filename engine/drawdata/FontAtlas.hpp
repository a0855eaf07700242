// The text atlas: the glyphs the game shows, baked from the font at build time (tools/font-atlas) as
// signed distance fields in one single-channel image. Metrics are in the atlas's own pixels at
// BakedSize(); text of size s scales them by s / BakedSize(). Beside the regular weight the atlas holds a
// bold one for the characters of signs (digits, operation signs, "?"); other characters asked for in bold
// come in the regular weight.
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

    // The glyph for a character, or null when the atlas does not hold it in any weight.
    const Glyph* Find(char32_t codepoint, bool bold = false) const;
    // The glyph, or the question mark for a character the atlas does not hold.
    const Glyph& FindOrFallback(char32_t codepoint, bool bold = false) const;

private:
    FontAtlas();
    const Glyph* FindInWeight(char32_t codepoint, int weight) const;

    static constexpr int Weights = 2; // regular, bold
    Glyph _ascii[Weights][128];
    Glyph _others[Weights][8];
    int _otherCount[Weights] = {};
};

} // namespace Kiln
