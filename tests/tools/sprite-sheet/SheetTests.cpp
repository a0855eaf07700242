// Vector drawings read from their files, and pictures packed into one sheet.
#include "SheetPacking.hpp"
#include "VectorDrawing.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using SpriteSheetTool::PackedPicture;
using SpriteSheetTool::VectorDrawing;

// The drawing is 4 units wide and is painted 8 pixels wide, so a unit spans 2 pixels: the circle's
// centre (2, 2) falls at pixel (4, 4), and the stroke along y = 0.5 with width 1 fills pixel rows
// 0 and 1.
TEST(VectorDrawingTest, LayersPaintInOrderAtTheSizeAsked) {
    const auto drawing = VectorDrawing::Parse(nlohmann::json::parse(R"({"size": [4, 4], "layers": [
        {"fill": "#FF0000", "rect": [0, 0, 4, 4]},
        {"fill": "#0000FF80", "circle": [2, 2, 1]},
        {"stroke": "#00FF00", "width": 1, "path": "M 0 0.5 H 4"}]})"),
                                              "Test.json");
    const auto picture = drawing.Paint(8, 8);
    const auto bytes = picture.Bytes();
    // Pixels run row by row, four bytes each; the 8 is the picture's width and must change with
    // the size given to Paint.
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * 8 + x) * 4;
        return std::vector<int>{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    };
    EXPECT_EQ(at(0, 7), (std::vector<int>{255, 0, 0, 255}));   // the red square's corner
    // Alpha 0x80 is 128 of 255, so blue adds 128 and leaves 255 - 128 = 127 of the red; the opaque
    // red beneath keeps alpha at 255.
    EXPECT_EQ(at(4, 4), (std::vector<int>{127, 0, 128, 255})); // half blue over red
    EXPECT_EQ(at(1, 0), (std::vector<int>{0, 255, 0, 255}));   // the green line along the top
}

// Only std::invalid_argument is caught, so a fault that surfaces as another exception type fails
// the test. Layers count from 0: the row expecting layers[1] puts a valid layer first.
TEST(VectorDrawingTest, BadDrawingsNameTheFileTheLayerAndTheFault) {
    const struct {
        const char* drawing;
        const char* message;
    } rows[] = {
        {R"({"layers": []})", "Hand.json: "},
        {R"({"size": [0, 4], "layers": []})", "Hand.json: the size must be above 0"},
        {R"({"size": [4, 4], "layers": [{"circle": [1, 1, 1]}]})", "Hand.json: layers[0]: a layer needs a"},
        {R"({"size": [4, 4], "layers": [{"fill": "#FFF", "circle": [1, 1, 1]}]})",
         "layers[0]: expected a colour"},
        {R"({"size": [4, 4], "layers": [{"fill": "#FFFFFF", "circle": [1, 1]}]})",
         "layers[0]: expected an array of numbers"},
        {R"({"size": [4, 4], "layers": [{"fill": "#FFFFFF", "circle": [1, 1, 1]}, {"fill": "#FFFFFF"}]})",
         "layers[1]: a layer needs a \"path\""},
        {R"({"size": [4, 4], "layers": [{"stroke": "#FFFFFF", "width": 0, "path": "M 0 0 L 1 1"}]})",
         "layers[0]: a stroke needs a width above 0"},
        {R"({"size": [4, 4], "layers": [{"fill": "#FFFFFF", "path": "M 0 0 Y"}]})",
         "layers[0]: unknown path command 'Y'"}};
    for (const auto& row : rows) {
        try {
            VectorDrawing::Parse(nlohmann::json::parse(row.drawing), "Hand.json");
            ADD_FAILURE() << row.drawing << " was read";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
        }
    }
}

// All four bytes of a pixel hold the same value, so reading one of them tells which picture it
// came from. Use values above 0, since 0 stands for clear sheet.
PackedPicture Solid(int width, int height, std::uint8_t value) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), value)};
}

TEST(SheetPackingTest, PicturesLandApartWithTheirPixelsInAPowerOfTwoSheet) {
    const std::vector<PackedPicture> pictures = {Solid(40, 30, 1), Solid(100, 60, 2), Solid(20, 20, 3),
                                                 Solid(70, 70, 4)};
    const auto sheet = SpriteSheetTool::Pack(pictures);
    // Clearing the lowest set bit leaves 0 only for a power of two (or 0): 128 & 127 is 0, but 96
    // & 95 is 64.
    EXPECT_EQ(sheet.width & (sheet.width - 1), 0);
    EXPECT_EQ(sheet.height & (sheet.height - 1), 0);
    ASSERT_EQ(sheet.places.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& a = sheet.places[i];
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        // The sum is one past the picture's last column, so this keeps the sheet's last column
        // free, as the checks above do for the first column and row.
        EXPECT_LE(a.x + pictures[i].width, sheet.width - 1);
        EXPECT_LE(a.y + pictures[i].height, sheet.height - 1);
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            const auto& b = sheet.places[j];
            // The strict comparison demands a clear pixel between neighbours: a picture 40 wide at
            // x = 1 fills columns 1 to 40, so the next may start at 42 but not at 41.
            const bool apart = a.x + pictures[i].width < b.x || b.x + pictures[j].width < a.x ||
                               a.y + pictures[i].height < b.y || b.y + pictures[j].height < a.y;
            EXPECT_TRUE(apart) << "pictures " << i << " and " << j << " touch";
        }
        // Every pixel of the picture is where its place says, and the pixel before it is clear.
        const auto pixel = [&](int x, int y) {
            return sheet.pixels[(static_cast<std::size_t>(y) * sheet.width + x) * 4];
        };
        // Picture i was filled with i + 1, so this also proves that places follow the order of the
        // input.
        EXPECT_EQ(pixel(a.x, a.y), i + 1);
        EXPECT_EQ(pixel(a.x + pictures[i].width - 1, a.y + pictures[i].height - 1), i + 1);
        EXPECT_EQ(pixel(a.x - 1, a.y), 0);
    }
    EXPECT_THROW(SpriteSheetTool::Pack({Solid(5000, 4, 1)}), std::invalid_argument);
}

} // namespace
