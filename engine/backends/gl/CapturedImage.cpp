/*
 * Reads single pixels from a bottom-up RGBA image and writes it as a PNG, turning the rows over on
 * the way.
 */
#include "backends/gl/CapturedImage.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_UNUSED
#include <stb_image_write.h>

namespace Kiln {

std::array<std::uint8_t, 4> CapturedImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool CapturedImage::WritePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    // The bottom row is stored first: hand the writer the last row with a negative stride.
    const int stride = width * 4;
    const std::uint8_t* lastRow =
        rgba.data() + static_cast<std::size_t>(height - 1) * static_cast<std::size_t>(stride);
    // This flag is global to stb; left on by another caller, it would turn the rows over a second
    // time.
    stbi_flip_vertically_on_write(0);
    return stbi_write_png(file.string().c_str(), width, height, 4, lastRow, -stride) != 0;
}

} // namespace Kiln
