/*
 * Checks glyph lookup and text placement against the one baked font atlas. The atlas tests look up
 * characters in both weights and read the distance field, where a value above 128 counts as inside
 * a stroke. The layout tests decode UTF-8, measure widths and append quads to a vector, which is
 * cleared between layouts so that counts and indices speak of one text only.
 */
#include "drawdata/FontAtlas.hpp"
#include "drawdata/TextLayout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kiln::FontAtlas;
using Kiln::TextLayout;

TEST(FontAtlas, HoldsEveryCharacterTheGameShows) {
    const FontAtlas& atlas = FontAtlas::Baked();
    for (const char32_t c : {U'+', U'-', U'x', U'\u00F7', U'\u00D7', U'0', U'9', U'%', U'!', U'A', U'Z'}) {
        const Kiln::Glyph* glyph = atlas.Find(c);
        // An assert, since the lines below dereference the glyph.
        ASSERT_NE(glyph, nullptr) << static_cast<int>(c);
        EXPECT_GT(glyph->atlasMax.x, glyph->atlasMin.x);
        EXPECT_GT(glyph->advance, 0);
    }
    // A character the atlas lacks gives null from Find, while FindOrFallback answers with the
    // question mark's glyph.
    EXPECT_EQ(atlas.Find(U'\u4E00'), nullptr);
    EXPECT_EQ(atlas.FindOrFallback(U'\u4E00').codepoint, U'?');
    // The distance field has both an inside and an outside.
    int inside = 0;
    for (const unsigned char v : atlas.Pixels()) {
        inside += v > 128 ? 1 : 0;
    }
    EXPECT_GT(inside, 1000);
}

TEST(FontAtlas, HoldsABoldWeightForSignsAndFallsBackToRegularOtherwise) {
    const FontAtlas& atlas = FontAtlas::Baked();
    // A bold glyph is a glyph of its own, with heavier strokes: more of its box lies inside the outline.
    const auto insideShare = [&](const Kiln::Glyph& g) {
        int inside = 0;
        int all = 0;
        const auto width = static_cast<std::size_t>(atlas.Width());
        // The glyph's box is half-open, its max row and column left out, and pixels lie row by
        // row, so (x, y) is at y * width + x.
        for (auto y = static_cast<std::size_t>(g.atlasMin.y); y < static_cast<std::size_t>(g.atlasMax.y);
             ++y) {
            for (auto x = static_cast<std::size_t>(g.atlasMin.x); x < static_cast<std::size_t>(g.atlasMax.x);
                 ++x) {
                inside += atlas.Pixels()[y * width + x] > 128 ? 1 : 0;
                ++all;
            }
        }
        // A share and not a count, so that boxes of different sizes can be compared.
        return static_cast<float>(inside) / static_cast<float>(all);
    };
    for (const char32_t c : {U'+', U'-', U'x', U'\u00F7', U'\u00D7', U'0', U'5', U'9', U'?'}) {
        const Kiln::Glyph* regular = atlas.Find(c);
        const Kiln::Glyph* bold = atlas.Find(c, true);
        ASSERT_NE(bold, nullptr) << static_cast<int>(c);
        // Falling back to the regular weight would return the same pointer, so this proves the
        // bold set has its own entry.
        EXPECT_NE(bold, regular) << static_cast<int>(c);
        EXPECT_EQ(bold->codepoint, c);
        EXPECT_GT(insideShare(*bold), insideShare(*regular)) << static_cast<int>(c);
    }
    EXPECT_EQ(atlas.Find(U'A', true), atlas.Find(U'A')); // not in the bold set: the regular glyph
    EXPECT_EQ(atlas.FindOrFallback(U'\u4E00', true).codepoint, U'?');
    EXPECT_GT(TextLayout::Width("+25", 10, atlas, true), TextLayout::Width("+25", 10, atlas));
}

TEST(TextLayout, DecodesUtf8AndReadsMalformedBytesAsQuestionMarks) {
    // "\xC3" and "a" are separate literals because a hex escape takes in every hex digit after it,
    // and a is one.
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {{"x2", U"x2"},
                 {"\u00F7"
                  "3",
                  U"\u00F73"},
                 {"\u2026", U"\u2026"},
                 {"\xC3", U"?"}, // cut short
                 {"\xC3"
                  "a",
                  U"?a"}, // not a continuation: the byte after starts anew
                 {"\x80", U"?"}};
    for (const auto& c : cases) {
        std::u32string decoded;
        // The loop has no step of its own: NextCharacter moves `at` past what it read, and must do
        // so for malformed bytes too or the loop would never end.
        for (std::size_t at = 0; at < c.text.size();) {
            decoded += TextLayout::NextCharacter(c.text, at);
        }
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

TEST(TextLayout, CentresEachLineAndTheBlockOnThePoint) {
    const FontAtlas& atlas = FontAtlas::Baked();
    Kiln::TextPlacement place;
    place.center = {100, 50, 0};
    place.fontSize = 48;
    std::vector<Kiln::QuadInstance> quads;
    TextLayout::Append("HH", place, atlas, quads);
    ASSERT_EQ(quads.size(), 2u);
    // Two equal glyphs side by side lie evenly about the line's middle, so the mean of their
    // centres is that middle.
    const float middle = (quads[0].center.x + quads[1].center.x) * 0.5f;
    EXPECT_NEAR(middle, 100, 1.0f);
    // The block is centred from descender to ascender, which leaves capitals nearly centred too.
    EXPECT_NEAR(quads[0].center.y, 50, 4);
    EXPECT_EQ(quads[0].params.x, static_cast<float>(Kiln::QuadShape::Glyph));

    quads.clear();
    TextLayout::Append("H\nH", place, atlas, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].center.x, quads[1].center.x, 1e-3f);
    EXPECT_NEAR((quads[0].center.y + quads[1].center.y) * 0.5f, 50, 4);
    EXPECT_GT(quads[0].center.y, quads[1].center.y) << "the first line on top";
}

TEST(TextLayout, ScalesWithTheFontSizeAndThePlaneAxes) {
    const FontAtlas& atlas = FontAtlas::Baked();
    EXPECT_NEAR(TextLayout::Width("abc", 96, atlas), 2 * TextLayout::Width("abc", 48, atlas), 1e-3f);
    // The width of a text of several lines is that of its widest line, not their sum.
    EXPECT_NEAR(TextLayout::Width("ab\nabcd", 48, atlas), TextLayout::Width("abcd", 48, atlas), 1e-3f);
    Kiln::TextPlacement place;
    place.fontSize = 1;
    place.right = {0, 0, 2}; // turned into the z axis, two units per text unit
    std::vector<Kiln::QuadInstance> quads;
    TextLayout::Append("W", place, atlas, quads);
    ASSERT_EQ(quads.size(), 1u);
    // With `right` along z, the glyph's width must lie wholly on z and leave nothing on x.
    EXPECT_EQ(quads[0].axisX.x, 0);
    EXPECT_GT(quads[0].axisX.z, 0.5f);
    quads.clear();
    // A space takes up width but draws nothing, so neither it nor the empty text may add a quad.
    TextLayout::Append(" ", place, atlas, quads);
    TextLayout::Append("", place, atlas, quads);
    EXPECT_TRUE(quads.empty());
}

} // namespace
