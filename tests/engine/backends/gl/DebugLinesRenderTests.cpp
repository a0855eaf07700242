// Debug lines over the scene: drawn where the engine projects them, on top of what stands in front, at
// their width, and clipped rather than flipped when they reach behind the camera.
#include "RenderFixture.hpp"

#include "render/DebugLines.hpp"
#include "ui/TextLabel.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using KilnTest::Describe;
using KilnTest::Near;

class DebugLinesRenderTest : public KilnTest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        SharedGl().SetDebugLines(&lines);
    }
    void TearDown() override {
        if (KilnTest::SharedGl::Get().renderer) {
            SharedGl().SetDebugLines(nullptr);
        }
    }
    static Kiln::GlRenderer& SharedGl() { return *KilnTest::SharedGl::Get().renderer; }

    // Whether a pixel of `color` lies within `radius` pixels of `at` (pixel centres, bottom-up rows).
    static bool ColourNear(const Kiln::CapturedImage& image, Kiln::Vec2 at, const Kiln::Color& color,
                           int radius) {
        const int cx = static_cast<int>(std::floor(at.x));
        const int cy = static_cast<int>(std::floor(at.y));
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    Near(image.Pixel(x, y), color, 8)) {
                    return true;
                }
            }
        }
        return false;
    }

    Kiln::DebugLines lines;
};

const Kiln::Color TriggerWire{1, 0.5f, 0, 1};
const Kiln::Color Blue{0.1f, 0.2f, 0.9f, 1};

// At the default width (2 game pixels, below one pixel at this size) the wire still has no gaps.
TEST_F(DebugLinesRenderTest, ABoxsWireShowsOnTopWhereTheEngineProjectsItsEdges) {
    const Kiln::Bounds trigger{{0.5f, 0.2f, 2}, {1.5f, 1, 1}};
    // A solid box in front of the wire: the wire is drawn over it.
    Box({0.5f, 0.2f, 0}, {5, 4, 0.2f}, Blue);
    lines.WireBox(trigger, TriggerWire);
    Kiln::RenderStats stats;
    const Kiln::CapturedImage image = Capture(216, 384, &stats);
    EXPECT_EQ(stats.debugLines, 12);
    // Halfway along the box's near bottom edge and up its near left edge.
    const Kiln::Vec3 min = trigger.Min();
    const Kiln::Vec3 max = trigger.Max();
    const Kiln::Vec2 bottom = Projected({(min.x + max.x) / 2, min.y, min.z}, image.width);
    const Kiln::Vec2 left = Projected({min.x, (min.y + max.y) / 2, min.z}, image.width);
    EXPECT_TRUE(ColourNear(image, bottom, TriggerWire, 1))
        << Describe(image.Pixel(int(bottom.x), int(bottom.y)));
    EXPECT_TRUE(ColourNear(image, left, TriggerWire, 1)) << Describe(image.Pixel(int(left.x), int(left.y)));
    // Inside the box's outline there is no wire: the blue box shows.
    const Kiln::Vec2 inside = Projected(trigger.center, image.width);
    EXPECT_TRUE(Near(image.Pixel(int(inside.x), int(inside.y)), Blue))
        << Describe(image.Pixel(int(inside.x), int(inside.y)));
}

TEST_F(DebugLinesRenderTest, TheWidthIsInGamePixelsWhateverTheTargetSize) {
    lines.SetWidth(12);
    lines.Line({-5, 0, 0}, {5, 0, 0}, TriggerWire); // across the middle of the screen
    for (const int width : {216, 432}) {
        const Kiln::CapturedImage image = Capture(width, width * 16 / 9);
        const int x = image.width / 2;
        int covered = 0;
        for (int y = 0; y < image.height; ++y) {
            covered += Near(image.Pixel(x, y), TriggerWire, 8) ? 1 : 0;
        }
        const float expected = 12.0f * static_cast<float>(width) / 1080.0f;
        EXPECT_NEAR(covered, expected, 1.5f) << "at " << width << " pixels wide";
    }
}

// A wide line across a world text: on top of it by default, beneath it when asked (so a sign stays
// readable), and drawn all the same where there is no text.
TEST_F(DebugLinesRenderTest, UnderLabelsALineLeavesTheWorldsTextsOnTop) {
    auto& label = world.CreateObject("sign").AddComponent<Kiln::TextLabel>();
    label.SetText("MM");
    label.SetColor(Kiln::Colors::White);
    label.SetFontSize(2);
    lines.SetWidth(60);
    lines.Line({-5, 0, 0}, {5, 0, 0}, TriggerWire);
    const auto whiteAndWire = [&](bool under) {
        lines.SetUnderLabels(under);
        const Kiln::CapturedImage image = Capture(216, 384);
        const Kiln::Vec2 center = Projected({0, 0, 0}, image.width);
        int white = 0;
        for (int y = static_cast<int>(center.y) - 3; y <= static_cast<int>(center.y) + 3; ++y) {
            for (int x = static_cast<int>(center.x) - 20; x <= static_cast<int>(center.x) + 20; ++x) {
                white += Near(image.Pixel(x, y), Kiln::Colors::White, 40) ? 1 : 0;
            }
        }
        const Kiln::Vec2 aside = Projected({-2.6f, 0, 0}, image.width);
        return std::pair{white, ColourNear(image, aside, TriggerWire, 1)};
    };
    const auto [whiteOver, wireOver] = whiteAndWire(false);
    const auto [whiteUnder, wireUnder] = whiteAndWire(true);
    EXPECT_EQ(whiteOver, 0) << "the line covers the text";
    EXPECT_GT(whiteUnder, 10) << "the text shows over the line";
    EXPECT_TRUE(wireOver);
    EXPECT_TRUE(wireUnder) << "away from the text the line is drawn as before";
}

TEST_F(DebugLinesRenderTest, ASegmentReachingBehindTheCameraKeepsOnlyItsPartInFront) {
    // From the middle of the view, low, back past the camera: only the lower half of the screen.
    lines.SetWidth(10);
    lines.Line({0, -1, 5}, {0, -1, -20}, TriggerWire);
    const Kiln::CapturedImage image = Capture(216, 384);
    int above = 0;
    int below = 0;
    for (int y = 0; y < image.height; ++y) {
        const int count = Near(image.Pixel(image.width / 2, y), TriggerWire, 8) ? 1 : 0;
        (y > image.height / 2 ? above : below) += count;
    }
    EXPECT_GT(below, 20) << "the part in front runs down to the bottom edge";
    EXPECT_EQ(above, 0) << "nothing flipped through the centre";
}

TEST_F(DebugLinesRenderTest, NoLinesCostNoDrawCall) {
    Kiln::RenderStats stats;
    Capture(64, 64, &stats);
    EXPECT_EQ(stats.debugLines, 0);
    EXPECT_EQ(stats.drawCalls, 1) << "the sky alone";
}

} // namespace
