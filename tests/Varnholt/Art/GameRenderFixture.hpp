// The game's scene over the shared test context: level 1 loaded from the shipped content with the
// game's sprite sheet, captured offscreen, and where the renderer puts a sprite's pictures. Skips where
// there is no OpenGL context.
#pragma once

#include "engine/backends/gl/RenderFixture.hpp"

#include "Varnholt/Play/GameEngine.hpp"
#include "backends/gl/CapturedImage.hpp"
#include "drawdata/DrawList.hpp"
#include "input/ScreenSpace.hpp"
#include "render/SpriteSheet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

namespace VarnholtTest {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0; // y from the bottom, as captures count
};

class GameRenderFixture : public testing::Test {
protected:
    static constexpr int Width = 1080;
    static constexpr int Height = 1920;

    void SetUp() override {
        if (!KilnTest::SharedGl::Get().renderer) {
            GTEST_SKIP() << "no OpenGL context (" << KilnTest::SharedGl::Get().error << ")";
        }
        game.LoadGame();
    }

    static Varnholt::Play::GameEngineSetup GameSetup() {
        Varnholt::Play::GameEngineSetup setup;
        setup.seed = 1;
        setup.content = VARNHOLT_SOURCE_DIR "/content";
        setup.screen = Kiln::ScreenSpace({Width, Height}).GameScreen();
        return setup;
    }

    static std::filesystem::path Output(std::string_view file) {
        return std::filesystem::path(VARNHOLT_TEST_OUTPUT_DIR) / file;
    }

    Kiln::World& World() { return game.Engine().World(); }

    Kiln::CapturedImage Capture(int width = Width, int height = Height) {
        Kiln::OffscreenCapture capture(width, height, 1);
        capture.Render(*KilnTest::SharedGl::Get().renderer, World());
        return capture.Read();
    }

    // Where the renderer puts each picture of the sprite this frame, in the order drawn, in capture
    // pixels (game pixels are capture pixels at the full size).
    std::vector<PixelRect> PicturesOf(std::string_view sprite) {
        Kiln::Engine& engine = game.Engine();
        const Kiln::DrawList& list =
            KilnTest::SharedGl::Get().renderer->Gather(engine.World(), engine.Render(), engine.Screen());
        const Kiln::Sprite* found = engine.Sprites().Find(sprite);
        const Kiln::Vec2 sheet{engine.Sprites().Width(), engine.Sprites().Height()};
        std::vector<PixelRect> rects;
        for (const Kiln::QuadInstance& quad : list.uiQuads) {
            const Kiln::Vec2 corner{quad.uvRect.z, quad.uvRect.w}; // the picture's top right
            if (found && quad.params.x == static_cast<float>(Kiln::QuadShape::Picture) &&
                corner * sheet == Kiln::Vec2(found->region.z, found->region.y)) {
                const float halfX = std::abs(quad.axisX.x), halfY = std::abs(quad.axisY.y);
                rects.push_back({static_cast<int>(std::lround(quad.center.x - halfX)),
                                 static_cast<int>(std::lround(quad.center.y - halfY)),
                                 static_cast<int>(std::lround(2 * halfX)),
                                 static_cast<int>(std::lround(2 * halfY))});
            }
        }
        return rects;
    }

    Varnholt::Play::GameEngine game{GameSetup()};
};

} // namespace VarnholtTest
