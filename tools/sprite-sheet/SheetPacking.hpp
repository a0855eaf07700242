// Packs pictures into one sheet: tallest first, left to right in shelves, with a clear gutter around
// each so that filtering (and the smaller mipmap levels) of one never reads its neighbour. The sheet is
// the narrowest power-of-two width, and power-of-two height, that holds them.
#pragma once

#include <cstdint>
#include <vector>

namespace SpriteSheetTool {

struct PackedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // RGBA, rows from the top
};

struct PackedSheet {
    struct Place {
        int x = 0;
        int y = 0;
    };
    int width = 1;
    int height = 1;
    std::vector<Place> places; // one per picture, in the order given
    std::vector<std::uint8_t> pixels;
};

PackedSheet Pack(const std::vector<PackedPicture>& pictures);

} // namespace SpriteSheetTool
