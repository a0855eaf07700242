// The tutorial hint's pointing hand as the game draws it (its scene, its sprite sheet, the GL renderer)
// against its drawing rasterised straight from its source (Varnholt/Art/Hand.json): the same picture
// within a small tolerance. Both crops are written beside the test program (hand-drawn.png and
// hand-reference.png), with the hint's whole frame at 540 x 960 as the player sees it (hint.png).
#include "GameRenderFixture.hpp"

#include "VectorDrawing.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using VarnholtTest::PixelRect;
Kiln::CapturedImage Crop(const Kiln::CapturedImage& image, const PixelRect& rect) {
    Kiln::CapturedImage crop{rect.width, rect.height, {}};
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            const auto p = image.Pixel(rect.x + x, rect.y + y);
            crop.rgba.insert(crop.rgba.end(), p.begin(), p.end());
        }
    }
    return crop;
}

// The drawing painted at the rectangle's size over what the frame shows without it.
Kiln::CapturedImage Reference(const Kiln::CapturedImage& background, int width, int height) {
    const auto drawing = SpriteSheetTool::VectorDrawing::Load(VARNHOLT_SOURCE_DIR "/Varnholt/Art/Hand.json");
    const auto painted = drawing.Paint(width, height).Bytes(); // premultiplied, rows from the top
    Kiln::CapturedImage out = background;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t from = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 4;
            const double keep = 1 - painted[from + 3] / 255.0;
            for (int c = 0; c < 3; ++c) {
                out.rgba[to + c] =
                    static_cast<std::uint8_t>(std::lround(painted[from + c] + out.rgba[to + c] * keep));
            }
        }
    }
    return out;
}

struct Difference {
    double mean = 0;     // over every colour channel, in 0-255 steps
    double outliers = 0; // share of pixels with a channel more than 32 steps off
};

Difference Compare(const Kiln::CapturedImage& a, const Kiln::CapturedImage& b) {
    Difference d;
    const std::size_t pixels = a.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int step = std::abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]);
            d.mean += step;
            worst = std::max(worst, step);
        }
        d.outliers += worst > 32 ? 1 : 0;
    }
    d.mean /= static_cast<double>(pixels * 3);
    d.outliers /= static_cast<double>(pixels);
    return d;
}

class HintHandRender : public VarnholtTest::GameRenderFixture {
protected:
    void SetUp() override {
        GameRenderFixture::SetUp();
        game.Engine().RunSeconds(1); // level 1, no touch yet: the hint shows, its hand circling
    }
};

TEST_F(HintHandRender, TheHintsHandIsItsDrawing) {
    EXPECT_TRUE(Capture(540, 960).WritePng(Output("hint.png")));

    // Held still on whole pixels, so that the drawing and the frame share a pixel grid.
    Kiln::SceneObject* handObject = World().FindByName("Hand");
    ASSERT_NE(handObject, nullptr);
    for (const auto& component : handObject->Components()) {
        if (component.get() != static_cast<const Kiln::Component*>(handObject->GetComponent<Kiln::Image>()) &&
            component.get() !=
                static_cast<const Kiln::Component*>(handObject->GetComponent<Kiln::RectTransform>())) {
            component->SetEnabled(false); // the circling
        }
    }
    handObject->GetComponent<Kiln::RectTransform>()->SetAnchoredPosition({0, 90});
    const auto hands = PicturesOf("hand");
    ASSERT_EQ(hands.size(), 1u);
    const PixelRect rect = hands.front();
    ASSERT_EQ(rect.width, 150)
        << "the hand is 150 game pixels across, and game pixels are capture pixels here";
    ASSERT_EQ(rect.height, 150);

    const Kiln::CapturedImage drawn = Crop(Capture(), rect);
    handObject->GetComponent<Kiln::Image>()->SetEnabled(false);
    const Kiln::CapturedImage background = Crop(Capture(), rect);
    const Kiln::CapturedImage reference = Reference(background, rect.width, rect.height);
    EXPECT_TRUE(drawn.WritePng(Output("hand-drawn.png")));
    EXPECT_TRUE(reference.WritePng(Output("hand-reference.png")));

    const Difference d = Compare(drawn, reference);
    EXPECT_LT(d.mean, 2.0) << "mean step per channel";
    EXPECT_LT(d.outliers, 0.01) << "share of pixels far off";
    // The measure tells a missing hand (or a disc, as it once was) from the drawing by far.
    const Difference none = Compare(background, reference);
    EXPECT_GT(none.mean, 20.0);
    EXPECT_GT(none.outliers, 0.3);
    std::printf(
        "hand against its drawing: mean %.3f, outliers %.4f; without a hand: mean %.2f, outliers %.3f\n",
        d.mean, d.outliers, none.mean, none.outliers);
}

} // namespace
