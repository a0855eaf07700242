/*
 * Turns UTF-8 text into centred glyph quads. Append and Width split lines the same way and measure
 * them through LineWidth, which decodes with NextCharacter, so measured and drawn widths agree.
 * Layout runs in atlas pixels with y up; the factor fontSize / BakedSize converts to text units at
 * the end.
 */
#include "drawdata/TextLayout.hpp"

#include "ui/TextLabel.hpp"

#include <algorithm>

namespace Kiln {

// Leaves center, right and up at their defaults for the caller to set.
TextPlacement TextLayout::StyleOf(const TextLabel& label, float outline) {
    TextPlacement place;
    place.fontSize = label.FontSize();
    const Color& color = label.Color();
    place.color = {color.r, color.g, color.b, color.a};
    place.outline = outline;
    place.bold = label.Bold();
    return place;
}
namespace {

constexpr char32_t Malformed = U'?';

// Sum of the advances in atlas pixels. The loop ends because NextCharacter moves `at` on by at
// least one byte.
float LineWidth(std::string_view line, const FontAtlas& atlas, bool bold) {
    float width = 0;
    for (std::size_t at = 0; at < line.size();) {
        width += atlas.FindOrFallback(TextLayout::NextCharacter(line, at), bold).advance;
    }
    return width;
}

// A trailing newline counts as opening one more, empty line, just as the loop in Append treats it.
int LineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// One glyph's quad; `pen` is on the baseline, in atlas pixels from the block's centre, y up.
QuadInstance GlyphQuad(const Glyph& glyph, Vec2 pen, float scale, const TextPlacement& place,
                       const FontAtlas& atlas) {
    const Vec2 size = glyph.atlasMax - glyph.atlasMin;
    // The glyph offset runs downward from the baseline, hence the minus signs. With the pen at (0,
    // 0), offset (2, -18) and size (10, 20), the middle is (7, 8) and the quad spans y from -2 to
    // 18.
    const Vec2 middle{pen.x + glyph.offset.x + size.x * 0.5f, pen.y - glyph.offset.y - size.y * 0.5f};
    QuadInstance quad;
    quad.center = place.center + (place.right * middle.x + place.up * middle.y) * scale;
    quad.axisX = place.right * (size.x * 0.5f * scale);
    quad.axisY = place.up * (size.y * 0.5f * scale);
    quad.color = place.color;
    const Vec2 atlasSize{static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height())};
    // v grows upward in the quad, while atlas rows grow downward: the top of the quad reads the top row.
    quad.uvRect = {glyph.atlasMin.x / atlasSize.x, glyph.atlasMax.y / atlasSize.y,
                   glyph.atlasMax.x / atlasSize.x, glyph.atlasMin.y / atlasSize.y};
    quad.params = {static_cast<float>(QuadShape::Glyph), place.outline, 1, 0};
    return quad;
}

} // namespace

// Needs `at` below the text's size, since the lead byte is read unchecked.
char32_t TextLayout::NextCharacter(std::string_view utf8, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) {
        return lead;
    }
    const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text uses up just its lead
    // byte.
    if (extra < 0 || at + static_cast<std::size_t>(extra) > utf8.size()) {
        return Malformed;
    }
    // The shifted mask strips the length bits from the lead. For C3 A9, extra is 1 and the mask
    // 1F, leaving 3; the next byte adds its low six bits, giving E9.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const unsigned char next = byte(at);
        if ((next & 0xC0) != 0x80) {
            return Malformed; // leave the byte to start the next character
        }
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

float TextLayout::Width(std::string_view utf8, float fontSize, const FontAtlas& atlas, bool bold) {
    float widest = 0;
    // The `<=` lets an empty last line take part; `start` then becomes size + 1, which ends the
    // loop.
    for (std::size_t start = 0; start <= utf8.size();) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        widest = std::max(widest, LineWidth(utf8.substr(start, end - start), atlas, bold));
        start = end + 1;
    }
    return widest * fontSize / atlas.BakedSize();
}

void TextLayout::Append(std::string_view utf8, const TextPlacement& place, const FontAtlas& atlas,
                        std::vector<QuadInstance>& out) {
    if (utf8.empty() || !(place.fontSize > 0)) {
        return;
    }
    const float scale = place.fontSize / atlas.BakedSize();
    const float lineHeight = atlas.Ascent() - atlas.Descent() + atlas.LineGap();
    // The gap lies only between lines, so the last one is taken off. With ascent 30, descent -10
    // and gap 4, two lines are 84 high; the baselines fall at 12 and -32, and the block reaches
    // from 42 to -42.
    const float blockHeight = LineCount(utf8) * lineHeight - atlas.LineGap();
    float baseline = blockHeight * 0.5f - atlas.Ascent();
    for (std::size_t start = 0; start <= utf8.size();) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        const std::string_view line = utf8.substr(start, end - start);
        Vec2 pen{-LineWidth(line, atlas, place.bold) * 0.5f, baseline};
        for (std::size_t at = 0; at < line.size();) {
            const Glyph& glyph = atlas.FindOrFallback(NextCharacter(line, at), place.bold);
            // Glyphs without width in the atlas get no quad but still move the pen.
            if (glyph.atlasMax.x > glyph.atlasMin.x) {
                out.push_back(GlyphQuad(glyph, pen, scale, place, atlas));
            }
            pen.x += glyph.advance;
        }
        baseline -= lineHeight;
        start = end + 1;
    }
}

} // namespace Kiln
