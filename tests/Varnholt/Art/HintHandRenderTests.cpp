// The tutorial hint's pointing hand as the game draws it (its scene, its sprite sheet, the GL renderer)
// against its drawing rasterised straight from its source (Varnholt/Art/Hand.json): the same picture
// within a small tolerance. Both crops are written beside the test program (hand-drawn.png and
// hand-reference.png), with the hint's whole frame at 540 x 960 as the player sees it (hint.png).
#include "engine/backends/gl/RenderFixture.hpp"

#include "Varnholt/Play/GameEngine.hpp"
#include "VectorDrawing.hpp"
#include "backends/gl/CapturedImage.hpp"
#include "drawdata/DrawList.hpp"
#include "input/ScreenSpace.hpp"
#include "render/SpriteSheet.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0; // y from the bottom, as captures count
};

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

class HintHandRender : public testing::Test {
protected:
    void SetUp() override {
        if (!KilnTest::SharedGl::Get().renderer) {
            GTEST_SKIP() << "no OpenGL context (" << KilnTest::SharedGl::Get().error << ")";
        }
        game.LoadGame();
        game.Engine().RunSeconds(1); // level 1, no touch yet: the hint shows, its hand circling
    }

    static Varnholt::Play::GameEngineSetup GameSetup() {
        Varnholt::Play::GameEngineSetup setup;
        setup.seed = 1;
        setup.content = VARNHOLT_SOURCE_DIR "/content";
        setup.screen = Kiln::ScreenSpace({Width, Height}).GameScreen();
        return setup;
    }

    Kiln::CapturedImage Capture(int width, int height) {
        Kiln::OffscreenCapture capture(width, height, 1);
        capture.Render(*KilnTest::SharedGl::Get().renderer, game.Engine().World());
        return capture.Read();
    }

    // Where the renderer puts the hand's picture this frame, in capture pixels.
    PixelRect HandRect() {
        Kiln::Engine& engine = game.Engine();
        const Kiln::DrawList& list =
            KilnTest::SharedGl::Get().renderer->Gather(engine.World(), engine.Render(), engine.Screen());
        const Kiln::Sprite* hand = engine.Sprites().Find("hand");
        const Kiln::Vec2 sheet{engine.Sprites().Width(), engine.Sprites().Height()};
        for (const Kiln::QuadInstance& quad : list.uiQuads) {
            const Kiln::Vec2 corner{quad.uvRect.z, quad.uvRect.w}; // the picture's top right
            if (quad.params.x == static_cast<float>(Kiln::QuadShape::Picture) && hand &&
                corner * sheet == Kiln::Vec2(hand->region.z, hand->region.y)) {
                const float halfX = std::abs(quad.axisX.x), halfY = std::abs(quad.axisY.y);
                return {static_cast<int>(std::lround(quad.center.x - halfX)),
                        static_cast<int>(std::lround(quad.center.y - halfY)),
                        static_cast<int>(std::lround(2 * halfX)), static_cast<int>(std::lround(2 * halfY))};
            }
        }
        return {};
    }

    Varnholt::Play::GameEngine game{GameSetup()};
};

TEST_F(HintHandRender, TheHintsHandIsItsDrawing) {
    const std::filesystem::path out = VARNHOLT_TEST_OUTPUT_DIR;
    EXPECT_TRUE(Capture(540, 960).WritePng(out / "hint.png"));

    // Held still on whole pixels, so that the drawing and the frame share a pixel grid.
    Kiln::SceneObject* handObject = game.Engine().World().FindByName("Hand");
    ASSERT_NE(handObject, nullptr);
    for (const auto& component : handObject->Components()) {
        if (component.get() != static_cast<const Kiln::Component*>(handObject->GetComponent<Kiln::Image>()) &&
            component.get() !=
                static_cast<const Kiln::Component*>(handObject->GetComponent<Kiln::RectTransform>())) {
            component->SetEnabled(false); // the circling
        }
    }
    handObject->GetComponent<Kiln::RectTransform>()->SetAnchoredPosition({0, 90});
    const PixelRect rect = HandRect();
    ASSERT_EQ(rect.width, 150)
        << "the hand is 150 game pixels across, and game pixels are capture pixels here";
    ASSERT_EQ(rect.height, 150);

    const Kiln::CapturedImage drawn = Crop(Capture(Width, Height), rect);
    handObject->GetComponent<Kiln::Image>()->SetEnabled(false);
    const Kiln::CapturedImage background = Crop(Capture(Width, Height), rect);
    const Kiln::CapturedImage reference = Reference(background, rect.width, rect.height);
    EXPECT_TRUE(drawn.WritePng(out / "hand-drawn.png"));
    EXPECT_TRUE(reference.WritePng(out / "hand-reference.png"));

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
