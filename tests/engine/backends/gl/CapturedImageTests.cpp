/*
 * Takes a small hand-made image through a PNG file and back. In memory the pixels run from the
 * bottom row up, the file holds them from the top row down, and a write that can't be done reports
 * false.
 */
#include "backends/gl/CapturedImage.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(CapturedImage, WritesAPngWithTheTopRowFirst) {
    Kiln::CapturedImage image;
    image.width = 3;
    image.height = 2;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,  // bottom row
                  9,   9, 9, 255, 8, 8,   8, 255, 7, 7, 7,   255}; // top row
    EXPECT_EQ(image.Pixel(1, 0), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(image.Pixel(3, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0})) << "outside";
    const auto file = std::filesystem::temp_directory_path() / "kiln-captured-image-test.png";
    ASSERT_TRUE(image.WritePng(file));
    int w = 0, h = 0, channels = 0;
    unsigned char* read = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Four channels are asked for, so a row is 3 * 4 = 12 bytes: byte 0 is the red of the top-left
    // pixel and byte 12 the red of the bottom-left one.
    EXPECT_EQ(read[0], 9) << "the file starts with the top row";
    EXPECT_EQ(read[12], 255) << "and ends with the bottom one";
    stbi_image_free(read);
    std::filesystem::remove(file);
    EXPECT_FALSE(image.WritePng("/nonexistent-folder/x.png"));
    // The same path was writable above, so here it is the image itself that is refused.
    EXPECT_FALSE(Kiln::CapturedImage{}.WritePng(file));
}

} // namespace
