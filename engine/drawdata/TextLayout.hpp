// Lays text out as glyph quads from the font atlas, centred on a point of a plane: each line centred
// across, the block of lines centred up and down. The plane is given by two axes whose lengths are the
// size of one text unit (a canvas unit for UI, a world unit in the scene), so rotated and scaled labels
// come out right. Text is UTF-8; a character the atlas lacks shows as "?", a malformed byte as well.
#pragma once

#include "drawdata/FontAtlas.hpp"
#include "drawdata/QuadInstance.hpp"

#include <string_view>
#include <vector>

namespace Kiln {

struct TextPlacement {
    Vec3 center{0, 0, 0};
    Vec3 right{1, 0, 0}; // one text unit across
    Vec3 up{0, 1, 0};    // one text unit up
    float fontSize = 36; // in text units: the height from the lowest descender to the highest ascender
    Vec4 color{0, 0, 0, 1};
    float outline = 0; // width of a darker rim around each glyph, as a fraction of the glyph spread (0 none)
    bool bold = false; // the atlas's bold weight where it has the character
};

class TextLabel;

class TextLayout {
public:
    // A label's own look (size, colour, weight) with the given outline; the caller places it.
    static TextPlacement StyleOf(const TextLabel& label, float outline);
    // Appends one quad per visible glyph.
    static void Append(std::string_view utf8, const TextPlacement& placement, const FontAtlas& atlas,
                       std::vector<QuadInstance>& out);
    // The width of the widest line, in text units.
    static float Width(std::string_view utf8, float fontSize, const FontAtlas& atlas, bool bold = false);
    // Decodes the character at `at` and moves past it.
    static char32_t NextCharacter(std::string_view utf8, std::size_t& at);
};

} // namespace Kiln
