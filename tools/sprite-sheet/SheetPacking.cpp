/*
 * Lays pictures out on shelves and copies their pixels into one sheet. Pack sorts indices rather
 * than pictures, so places stay in the caller's order, then retries Shelve at doubling widths
 * until the height fits too. Pixels are copied only once the final width is known, since it sets
 * the row stride.
 */
#include "SheetPacking.hpp"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace SpriteSheetTool {
namespace {

constexpr int Gutter = 4;
constexpr int LargestSheet = 4096;

// Gives 1 for anything up to 1; 65 gives 128.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

// The places in a sheet `width` wide, and the height they take; none when a picture is wider.
bool Shelve(const std::vector<PackedPicture>& pictures, const std::vector<std::size_t>& order, int width,
            std::vector<PackedSheet::Place>& places, int& height) {
    int x = Gutter, y = Gutter, shelf = 0;
    for (const std::size_t i : order) {
        const PackedPicture& p = pictures[i];
        // With a gutter on both sides, a sheet 64 wide takes pictures up to 56. Past this check, a
        // picture always fits on a fresh shelf.
        if (p.width + 2 * Gutter > width) {
            return false;
        }
        if (x + p.width + Gutter > width) {
            x = Gutter;
            y += shelf + Gutter;
            shelf = 0;
        }
        places[i] = {x, y};
        x += p.width + Gutter;
        shelf = std::max(shelf, p.height);
    }
    height = y + shelf + Gutter;
    return true;
}

} // namespace

PackedSheet Pack(const std::vector<PackedPicture>& pictures) {
    PackedSheet sheet;
    if (pictures.empty()) {
        return sheet;
    }
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so pictures of equal height keep the order given and the layout is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pictures[a].height > pictures[b].height; });
    sheet.places.resize(pictures.size());
    // The narrowest sheet no taller than it is wide: small sheets upload and compress best square-ish.
    for (int width = 64;; width *= 2) {
        if (width > LargestSheet) {
            throw std::invalid_argument("the pictures do not fit a sheet of 4096 x 4096 pixels");
        }
        int height = 0;
        // A height of 65 rounds up to 128, which rejects width 64 and tries 128. The next try
        // overwrites the places of a failed one. As height never exceeds width, the limit on width
        // bounds both.
        if (Shelve(pictures, order, width, sheet.places, height) && PowerOfTwoAtLeast(height) <= width) {
            sheet.width = width;
            sheet.height = PowerOfTwoAtLeast(height);
            break;
        }
    }
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PackedPicture& p = pictures[i];
        for (int row = 0; row < p.height; ++row) {
            // Copied row by row because picture and sheet have different strides; pixels must hold
            // width * height * 4 bytes.
            std::copy_n(
                p.pixels.begin() + static_cast<std::ptrdiff_t>(row) * p.width * 4, p.width * 4,
                sheet.pixels.begin() +
                    (static_cast<std::ptrdiff_t>(sheet.places[i].y + row) * sheet.width + sheet.places[i].x) *
                        4);
        }
    }
    return sheet;
}

} // namespace SpriteSheetTool
