// Pixels read back from a framebuffer: RGBA, 8 bits a channel, rows from the bottom up (as the device
// gives them, so that pixel (x, y) is at game-pixel-like coordinates with y up).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Kiln {

struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y), y counted from the bottom; outside the image all zero.
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;
    // Writes a PNG (top row first, as image files are). False when the file cannot be written.
    bool WritePng(const std::filesystem::path& file) const;
};

} // namespace Kiln
