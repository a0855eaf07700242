/*
 * Draws small worlds through the real renderer and checks the pixels and draw statistics that come
 * back. A test arranges the fixture's world, sky and camera, and Capture renders them offscreen
 * and returns the image. The test then samples it at fixed places or where Projected says a world
 * point lands. Projected uses the screen size set by the latest Capture, so it has to be called
 * after it. The world is new for each test, while the renderer is shared by the whole program.
 */
#include "RenderFixture.hpp"

#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/TextLabel.hpp"

#include <cmath>

namespace {

using Kiln::Color;
using Kiln::Vec2;
using Kiln::Vec3;
using KilnTest::Describe;
using KilnTest::Near;

class GlRendererTest : public KilnTest::RenderTest {
protected:
    // Counts the pixels in a square around `center` whose colour is near `color`.
    static int CountNear(const Kiln::CapturedImage& image, Vec2 center, int radius, Color color,
                         int tolerance = 40) {
        // Both ends of the loops are included, so a radius r covers (2r + 1) squared pixels: 25
        // for 2, 625 for 12. Pixels outside the image read as zeros, which would count as near
        // black, so a search for a dark colour should stay inside the image.
        int count = 0;
        for (int y = static_cast<int>(center.y) - radius; y <= static_cast<int>(center.y) + radius; ++y) {
            for (int x = static_cast<int>(center.x) - radius; x <= static_cast<int>(center.x) + radius; ++x) {
                count += Near(image.Pixel(x, y), color, tolerance) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(GlRendererTest, TheSkysBottomAndTopRowsAreItsTwoColours) {
    const std::pair<Color, Color> skies[] = {{{0.87f, 0.95f, 1, 1}, {0.35f, 0.71f, 0.94f, 1}},
                                             {{1, 0.91f, 0.78f, 1}, {0.94f, 0.64f, 0.35f, 1}}};
    for (const auto& [bottom, top] : skies) {
        SetSky(bottom, top);
        const Kiln::CapturedImage image = Capture(90, 160);
        // The left edge, the middle and the right edge must agree, since the sky changes only with
        // height.
        for (const int x : {0, 45, 89}) {
            EXPECT_TRUE(Near(image.Pixel(x, 0), bottom, 2)) << "bottom row: " << Describe(image.Pixel(x, 0));
            EXPECT_TRUE(Near(image.Pixel(x, 159), top, 2)) << "top row: " << Describe(image.Pixel(x, 159));
        }
        // Row 80 of 160 has its centre at 80.5 / 160, just above one half, which the tolerance of
        // 4 absorbs.
        const Color middle = Color::Lerp(bottom, top, 0.5f);
        EXPECT_TRUE(Near(image.Pixel(45, 80), middle, 4)) << "the gradient runs evenly between them";
    }
}

// The renderer draws with the engine's own projection: what Camera::WorldToScreenPoint says is where the
// object shows, off-centre and on a turned camera too.
TEST_F(GlRendererTest, AnObjectsColourFillsWhereTheEngineProjectsIt) {
    const struct {
        Vec3 cameraAt, cameraEuler, boxAt;
    } cases[] = {{{0, 0, -10}, {0, 0, 0}, {0, 0, 0}},
                 {{0, 0, -10}, {0, 0, 0}, {2.5f, -3, 4}},
                 {{0, 9, -11}, {35, 0, 0}, {-1.5f, 0.5f, 4}},
                 {{3, 2, -6}, {10, -25, 0}, {0, 1, 3}}};
    const Color red{0.9f, 0.2f, 0.3f, 1};
    // One box serves all the cases. It is moved between captures, so each image must follow the
    // current transforms.
    auto& box = Box({0, 0, 0}, {1, 1, 1}, red);
    for (const auto& c : cases) {
        camera.Transform().SetPosition(c.cameraAt);
        camera.Transform().SetEulerAngles(c.cameraEuler);
        box.Transform().SetPosition(c.boxAt);
        const Kiln::CapturedImage image = Capture(180, 320);
        const Vec2 center = Projected(c.boxAt, 180);
        // A radius of 2 covers 25 pixels, so each one of them has to match. The tolerance can be
        // as tight as 3 because the box is unlit and shows its plain colour.
        EXPECT_GE(CountNear(image, center, 2, red, 3), 25)
            << "at the projected centre " << center.x << ", " << center.y << ": "
            << Describe(image.Pixel(center.x, center.y));
        // Just outside the projected corners of the box's face, the sky shows.
        const Vec2 corner = Projected(c.boxAt + Vec3{0.5f, 0.5f, -0.5f}, 180);
        // Four pixels further along the line from the centre through the corner, enough to clear
        // the edge itself.
        const Vec2 outward = glm::normalize(corner - center) * 4.0f;
        EXPECT_FALSE(Near(image.Pixel(corner.x + outward.x, corner.y + outward.y), red, 40))
            << "beyond the corner";
    }
}

TEST_F(GlRendererTest, LitObjectsKeepTheirHueAndAreNotDrawnDarkerThanHalf) {
    const Color green{0.3f, 0.8f, 0.35f, 1};
    Box({0, 0, 0}, {2, 2, 2}, green, "lit");
    const Kiln::CapturedImage image = Capture(90, 160);
    const auto p = image.Pixel(45, 80);
    // Lighting may change the brightness, so the hue is checked by comparing channels: green must
    // lead red, and below blue, by more than 40 of 255.
    EXPECT_GT(p[1], p[0] + 40) << Describe(p);
    EXPECT_GT(p[1], p[2] + 40) << Describe(p);
    // The green channel is 0.8 * 255 = 204 at full brightness, so it has to stay above 102.
    EXPECT_GT(p[1], 0.5f * 0.8f * 255) << Describe(p);
}

// Instances share a draw; a colour per instance needs no new draw. Tooth and burst pieces: two meshes.
TEST_F(GlRendererTest, AFullStackOfTeethAndItsBurstPiecesTakeAtMostThreeDrawCalls) {
    // The capsules form 10 columns and 61 rows, 0.5 apart, with x running from -2.5 to 2.
    for (int i = 0; i < 610; ++i) {
        auto& tooth = world.CreateObject("tooth");
        tooth.Transform().SetPosition(
            {static_cast<float>(i % 10) * 0.5f - 2.5f, 0, static_cast<float>(i / 10) * 0.5f});
        tooth.Transform().SetLocalScale({0.45f, 0.3f, 0.45f});
        tooth.AddComponent<Kiln::MeshFilter>().SetSharedMesh(Kiln::Primitives::Capsule());
        tooth.AddComponent<Kiln::MeshRenderer>().GetMaterial().color = {0.97f, 0.96f, 0.92f, 1};
    }
    // The boxes come in five different colours, which must not split their batch.
    for (int i = 0; i < 40; ++i) {
        Box({static_cast<float>(i % 4), 1, 5}, {0.2f, 0.3f, 0.4f},
            {1, 0.2f * static_cast<float>(i % 5), 0.5f, 1}, "lit");
    }
    Kiln::RenderStats stats;
    Capture(90, 160, &stats);
    // 610 capsules and 40 boxes make 650 instances, gathered into one batch for each mesh.
    EXPECT_EQ(stats.meshInstances, 650);
    // The sky takes a draw call of its own, which is subtracted before comparing.
    EXPECT_LE(stats.drawCalls - 1, 3) << "besides the sky";
    EXPECT_EQ(stats.meshBatches, 2);
}

TEST_F(GlRendererTest, EveryGateSignShowsAtTheProjectedLabel) {
    // A plain dark sky, so that pixels near white can only come from the label.
    SetSky({0.1f, 0.1f, 0.2f, 1}, {0.1f, 0.1f, 0.2f, 1});
    // The last one is the division sign, which lies outside ASCII and so also tests text beyond
    // single-byte characters.
    const char* signs[] = {"+", "-", "x", "\u00F7"};
    auto& label = world.CreateObject("label");
    auto& text = label.AddComponent<Kiln::TextLabel>();
    text.SetColor(Kiln::Colors::White);
    text.SetFontSize(2);
    for (const Vec3 at : {Vec3{0, 0, 0}, Vec3{-2, 3, 2}}) {
        label.Transform().SetPosition(at);
        for (const char* sign : signs) {
            // The same label is given a new text each time, so a capture must not show the sign
            // before it.
            text.SetText(sign);
            const Kiln::CapturedImage image = Capture(270, 480);
            const Vec2 center = Projected(at, 270);
            // The square holds 625 pixels, but a thin sign such as the minus fills little of it,
            // hence the low bound.
            EXPECT_GT(CountNear(image, center, 12, Kiln::Colors::White, 30), 6)
                << "sign " << sign << " at its place";
            const Vec2 away = center + Vec2{60, 60};
            EXPECT_EQ(CountNear(image, away, 12, Kiln::Colors::White, 30), 0) << "and nowhere else";
        }
    }
}

TEST_F(GlRendererTest, UiImagesFillByTheirAmountAndTextSitsInItsRectangle) {
    // Black behind the bar makes the unfilled half readable as the background.
    SetSky(Kiln::Colors::Black, Kiln::Colors::Black);
    auto& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Kiln::Canvas>();
    auto& bar = world.CreateObject("bar", &canvas.Transform());
    auto& rect = bar.AddComponent<Kiln::RectTransform>();
    rect.SetSizeDelta({800, 200});
    auto& image = bar.AddComponent<Kiln::Image>();
    image.SetColor({0.2f, 0.9f, 0.3f, 1});
    image.SetFillAmount(0.5f);
    const Kiln::CapturedImage shot = Capture(108, 192);
    // The bar is 80 x 20 capture pixels around the centre (54, 96): its left half filled.
    EXPECT_TRUE(Near(shot.Pixel(54 - 30, 96), image.Color(), 3)) << Describe(shot.Pixel(24, 96));
    // The whole bar spans x from 14 to 94 and the filling ends at 54. Column 84 is inside the
    // rectangle but past the filling, so the sky must show there.
    EXPECT_TRUE(Near(shot.Pixel(54 + 30, 96), Kiln::Colors::Black, 3)) << Describe(shot.Pixel(84, 96));

    auto& label = world.CreateObject("label", &canvas.Transform());
    // An offset of 600 game pixels is 60 in a capture of 108 pixels for 1080, and the font size of
    // 400 shrinks to 40 in the same way.
    label.AddComponent<Kiln::RectTransform>().SetAnchoredPosition({0, 600});
    auto& text = label.AddComponent<Kiln::TextLabel>();
    text.SetText("\u00F7");
    text.SetColor(Kiln::Colors::White);
    text.SetFontSize(400);
    const Kiln::CapturedImage withText = Capture(108, 192);
    EXPECT_GT(CountNear(withText, {54, 96 + 60}, 12, Kiln::Colors::White, 30), 20)
        << "above the bar, centred";
    // The same distance below the centre must be empty, which would fail if the vertical axis of
    // the UI were flipped.
    EXPECT_EQ(CountNear(withText, {54, 96 - 60}, 12, Kiln::Colors::White, 30), 0);
}

// The field of view holds for a 9:16 portrait screen. Narrower screens keep its width in view, wider
// ones its height: the track's edges stay on screen, and are drawn where the engine says.
TEST_F(GlRendererTest, ResizingKeepsTheTracksEdgesInView) {
    camera.Transform().SetPosition({0, 9, -11});
    camera.Transform().SetEulerAngles({35, 0, 0});
    camera.SetFieldOfView(60);
    const Color left{1, 0.3f, 0.3f, 1}, right{0.3f, 0.3f, 1, 1};
    // Markers 10 units ahead, near the sides of the view at 9:16: a 9:20 screen that kept the vertical
    // angle would lose them.
    Box({-6.5f, 0, 10}, {0.8f, 0.8f, 0.8f}, left);
    Box({6.5f, 0, 10}, {0.8f, 0.8f, 0.8f}, right);
    // The first size is 9:16 itself and the second is narrower. The other three are wider, the
    // last two being landscape.
    const std::pair<int, int> sizes[] = {{180, 320}, {180, 400}, {200, 320}, {320, 180}, {420, 180}};
    for (const auto& [w, h] : sizes) {
        const Kiln::CapturedImage image = Capture(w, h);
        for (const auto& [x, color] : {std::pair{-6.5f, left}, std::pair{6.5f, right}}) {
            // The projection goes through the screen that the Capture above has just resized, so
            // this line can't move before it.
            const Vec2 at = Projected({x, 0, 10}, w);
            // Keeps the sample more than a pixel inside each border, where Pixel reads the image
            // rather than the zeros it gives outside.
            EXPECT_TRUE(at.x > 1 && at.x < w - 1 && at.y > 1 && at.y < h - 1)
                << w << "x" << h << ": edge at " << at.x << ", " << at.y;
            EXPECT_TRUE(Near(image.Pixel(at.x, at.y), color, 3))
                << w << "x" << h << ": " << Describe(image.Pixel(at.x, at.y));
        }
    }
}

TEST_F(GlRendererTest, WithoutACameraOnlyTheSkyAndTheUiAreDrawn) {
    world.Destroy(camera.Object());
    // The camera is gone after this flush, so the fixture's reference to it, and Projected, which
    // reads it, must not be used in the rest of the test.
    world.FlushDestroyed();
    Box({0, 0, 0}, {1, 1, 1}, Kiln::Colors::Red);
    Kiln::RenderStats stats;
    const Kiln::CapturedImage image = Capture(45, 80, &stats);
    EXPECT_FALSE(stats.drewCamera);
    // The one call is the sky: the box exists but is not drawn, and this world has no UI.
    EXPECT_EQ(stats.drawCalls, 1);
    // The bottom colour that the fixture's SetUp gave the sky.
    EXPECT_TRUE(Near(image.Pixel(22, 0), {0.9f, 0.8f, 0.6f, 1}, 2));
}

} // namespace
