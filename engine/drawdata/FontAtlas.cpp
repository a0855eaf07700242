#include "drawdata/FontAtlas.hpp"

namespace Kiln {
namespace {

struct BakedGlyph {
    int codepoint, x, y, width, height, xOffset, yOffset;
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
        if (baked.codepoint < 128) {
            _ascii[baked.codepoint] = MakeGlyph(baked);
        } else if (_otherCount < static_cast<int>(std::size(_others))) {
            _others[_otherCount++] = MakeGlyph(baked);
        }
    }
}

const FontAtlas& FontAtlas::Baked() {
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

const Glyph* FontAtlas::Find(char32_t codepoint) const {
    if (codepoint < 128) {
        const Glyph& g = _ascii[codepoint];
        return g.codepoint == codepoint && (codepoint != 0) ? &g : nullptr;
    }
    for (int i = 0; i < _otherCount; ++i) {
        if (_others[i].codepoint == codepoint) {
            return &_others[i];
        }
    }
    return nullptr;
}

const Glyph& FontAtlas::FindOrFallback(char32_t codepoint) const {
    const Glyph* g = Find(codepoint);
    return g ? *g : _ascii[static_cast<int>('?')];
}

} // namespace Kiln
