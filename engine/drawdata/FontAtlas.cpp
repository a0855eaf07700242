/*
 * Turns the baked glyph table into two lookup stores per weight: an array indexed directly by
 * ASCII code and a short list searched in order for the rest. The stores are filled once, in the
 * constructor, and only read afterwards. Lookups try the bold weight first when asked, then the
 * regular one, then the question mark.
 */
#include "drawdata/FontAtlas.hpp"

namespace Kiln {
namespace {

struct BakedGlyph {
    int codepoint, bold, x, y, width, height, xOffset, yOffset;
    float advance;
};

#include "FontAtlasData.inc"

Glyph MakeGlyph(const BakedGlyph& baked) {
    Glyph g;
    g.codepoint = static_cast<char32_t>(baked.codepoint);
    g.atlasMin = {static_cast<float>(baked.x), static_cast<float>(baked.y)};
    g.atlasMax = {static_cast<float>(baked.x + baked.width), static_cast<float>(baked.y + baked.height)};
    g.offset = {static_cast<float>(baked.xOffset), static_cast<float>(baked.yOffset)};
    g.advance = baked.advance;
    return g;
}

} // namespace

FontAtlas::FontAtlas() {
    for (const BakedGlyph& baked : Glyphs) {
        // Any nonzero bold flag selects weight 1, the index Find uses for bold.
        const int weight = baked.bold != 0 ? 1 : 0;
        if (baked.codepoint < 128) {
            // The list has a fixed size per weight (eight); glyphs past that are left out, and
            // lookups do not find them.
            _ascii[weight][baked.codepoint] = MakeGlyph(baked);
        } else if (_otherCount[weight] < static_cast<int>(std::size(_others[weight]))) {
            _others[weight][_otherCount[weight]++] = MakeGlyph(baked);
        }
    }
}

const FontAtlas& FontAtlas::Baked() {
    // Built on the first call and kept until the program ends, so glyph pointers handed out stay
    // valid.
    static const FontAtlas atlas;
    return atlas;
}

int FontAtlas::Width() const {
    return AtlasWidth;
}
int FontAtlas::Height() const {
    return AtlasHeight;
}
std::span<const unsigned char> FontAtlas::Pixels() const {
    return AtlasPixels;
}
float FontAtlas::BakedSize() const {
    return BakedPixelHeight;
}
float FontAtlas::Spread() const {
    return DistanceSpread;
}
float FontAtlas::Ascent() const {
    return FontAscent;
}
float FontAtlas::Descent() const {
    return FontDescent;
}
float FontAtlas::LineGap() const {
    return FontLineGap;
}

const Glyph* FontAtlas::FindInWeight(char32_t codepoint, int weight) const {
    if (codepoint < 128) {
        const Glyph& g = _ascii[weight][codepoint];
        // A slot never filled still has codepoint 0, so it fails the comparison for 'A' (65) but
        // would match a request for 0, which is therefore refused separately.
        return g.codepoint == codepoint && (codepoint != 0) ? &g : nullptr;
    }
    for (int i = 0; i < _otherCount[weight]; ++i) {
        if (_others[weight][i].codepoint == codepoint) {
            return &_others[weight][i];
        }
    }
    return nullptr;
}

const Glyph* FontAtlas::Find(char32_t codepoint, bool bold) const {
    const Glyph* g = bold ? FindInWeight(codepoint, 1) : nullptr;
    return g ? g : FindInWeight(codepoint, 0);
}

const Glyph& FontAtlas::FindOrFallback(char32_t codepoint, bool bold) const {
    const Glyph* g = Find(codepoint, bold);
    // The second lookup is dereferenced unchecked: the baked data must hold '?' in the regular
    // weight.
    return g ? *g : *Find(U'?', bold);
}

} // namespace Kiln
