// The sprite sheet tool's rasteriser: coverage of shapes, fill rules, strokes and the path data it reads.
#include "Outline.hpp"
#include "Picture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using SpriteSheetTool::Colour;
using SpriteSheetTool::FillRule;
using SpriteSheetTool::Outline;
using SpriteSheetTool::Picture;

int AlphaAt(const Picture& picture, int x, int y) {
    return picture.Bytes()[(static_cast<std::size_t>(y) * picture.Width() + x) * 4 + 3];
}

// A pixel takes the share of its sample points that a shape covers.
TEST(RasterTest, APixelTakesTheShareOfItsSamplesTheShapeCovers) {
    const struct {
        const char* path;
        int alpha;
    } rows[] = {{"M 0 0 H 1 V 1 H 0 Z", 255},          // the whole pixel
                {"M 0 0 H 0.5 V 1 H 0 Z", 128},        // half of it, split down the middle
                {"M 0 0 H 1 V 0.25 H 0 Z", 64},        // a quarter, across the top
                {"M 0 0 L 1 0 L 0 1 Z", 112},          // cut diagonally: 28 of the 64 points lie inside
                {"M 0.2 0.2 H 0.8 V 0.8 H 0.2 Z", 64}, // the middle 0.6 x 0.6 holds 4 x 4 of the 8 x 8
                {"M 2 2 H 3 V 3 H 2 Z", 0}};           // elsewhere
    for (const auto& row : rows) {
        Picture picture(1, 1);
        picture.Paint(Outline::FromPathData(row.path), {1, 1, 1, 1}, FillRule::NonZero, 1);
        EXPECT_EQ(AlphaAt(picture, 0, 0), row.alpha) << row.path;
    }
}

TEST(RasterTest, ColoursArePremultipliedAndLaterShapesPaintOver) {
    Picture picture(2, 1);
    picture.Paint(Outline::FromPathData("M 0 0 H 2 V 1 H 0 Z"), {1, 0, 0, 1}, FillRule::NonZero, 1);
    picture.Paint(Outline::FromPathData("M 1 0 H 2 V 1 H 1 Z"), {0, 0, 1, 0.5}, FillRule::NonZero, 1);
    const auto bytes = picture.Bytes();
    EXPECT_EQ((std::vector<int>(bytes.begin(), bytes.end())),
              (std::vector<int>{255, 0, 0, 255, 128, 0, 128, 255}));
}

// An inner square turning the same way as the outer: the non-zero rule fills it, even-odd cuts it out.
TEST(RasterTest, TheFillRuleDecidesWhetherAnInnerShapeIsAHole) {
    const Outline nested = Outline::FromPathData("M 0 0 H 3 V 3 H 0 Z M 1 1 H 2 V 2 H 1 Z");
    Picture nonZero(3, 3), evenOdd(3, 3);
    nonZero.Paint(nested, {1, 1, 1, 1}, FillRule::NonZero, 1);
    evenOdd.Paint(nested, {1, 1, 1, 1}, FillRule::EvenOdd, 1);
    EXPECT_EQ(AlphaAt(nonZero, 1, 1), 255);
    EXPECT_EQ(AlphaAt(evenOdd, 1, 1), 0);
    EXPECT_EQ(AlphaAt(evenOdd, 0, 0), 255);
}

// A stroke's pieces overlap at every joint, yet it is painted once: a half-clear stroke stays half clear.
TEST(RasterTest, AStrokeIsOneShapeWhereverItsPiecesOverlap) {
    const Outline stroke = Outline::Stroke(Outline::LinesFromPathData("M 2 5 L 5 5 L 5 8 L 8 8"), 2);
    Picture picture(10, 10);
    picture.Paint(stroke, {1, 1, 1, 0.5}, FillRule::NonZero, 1);
    EXPECT_EQ(AlphaAt(picture, 4, 4), 128) << "the joint, where three pieces meet";
    EXPECT_EQ(AlphaAt(picture, 3, 4), 128);
    EXPECT_EQ(AlphaAt(picture, 1, 1), 0);
    // The round end reaches a half width past the last point.
    EXPECT_GT(AlphaAt(picture, 8, 7), 0);
    EXPECT_EQ(AlphaAt(picture, 9, 9), 0);
}

TEST(RasterTest, ShapesScaleFromDrawingUnitsToPixels) {
    Picture picture(8, 8);
    picture.Paint(Outline::Circle({2, 2}, 1.5), {1, 1, 1, 1}, FillRule::NonZero, 2); // a 4 x 4 drawing
    EXPECT_EQ(AlphaAt(picture, 4, 4), 255);
    EXPECT_EQ(AlphaAt(picture, 0, 0), 0);
    EXPECT_EQ(AlphaAt(picture, 7, 7), 0);
}

TEST(PathDataTest, RelativeAndAbsoluteCommandsTraceTheSameOutline) {
    const Outline absolute = Outline::FromPathData("M 1 1 L 3 1 H 4 V 4 L 1 4 Z");
    const Outline relative = Outline::FromPathData("m1,1 l2,0 h1 v3 l-3,0 z");
    ASSERT_EQ(absolute.polygons.size(), 1u);
    ASSERT_EQ(relative.polygons.size(), 1u);
    ASSERT_EQ(absolute.polygons[0].size(), relative.polygons[0].size());
    for (std::size_t i = 0; i < absolute.polygons[0].size(); ++i) {
        EXPECT_DOUBLE_EQ(absolute.polygons[0][i].x, relative.polygons[0][i].x);
        EXPECT_DOUBLE_EQ(absolute.polygons[0][i].y, relative.polygons[0][i].y);
    }
    // A curve ends where it says and is flattened into many edges.
    const Outline curve = Outline::FromPathData("M 0 0 C 0 10 10 10 10 0 Z");
    EXPECT_GT(curve.polygons[0].size(), 10u);
    EXPECT_DOUBLE_EQ(curve.polygons[0].back().x, 10);
}

TEST(PathDataTest, BadPathDataSaysWhatAndWhere) {
    const struct {
        const char* data;
        const char* message;
    } rows[] = {{"M 1 1 X 2 2", "unknown path command 'X' at character 6"},
                {"M 1 1 L 2", "expected a number at character 9"},
                {"1 1 L 2 2", "path data must start with a command at character 0"},
                {"M 1 1 L 2 1e999", "expected a number"}};
    for (const auto& row : rows) {
        try {
            Outline::FromPathData(row.data);
            ADD_FAILURE() << row.data << " was read";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
