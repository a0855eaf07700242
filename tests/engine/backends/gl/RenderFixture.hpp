// A hidden window's OpenGL context shared by every render test, and a small world to draw: a camera,
// render settings and a screen, with helpers to add unlit boxes, labels and UI, and to capture a frame.
// Without a display (and outside xvfb-run) the render tests skip.
#pragma once

#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/GlRenderer.hpp"
#include "backends/gl/OffscreenCapture.hpp"
#include "input/Screen.hpp"
#include "input/ScreenSpace.hpp"
#include "render/Camera.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/Primitives.hpp"
#include "render/RenderSettings.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace KilnTest {

// One context for the whole test program.
struct SharedGl {
    Kiln::DesktopHost host;
    std::unique_ptr<Kiln::GlRenderer> renderer;
    std::string error;

    SharedGl() {
        Kiln::WindowOptions hidden;
        hidden.visible = false;
        hidden.width = 32;
        hidden.height = 32;
        if (host.Open(hidden)) {
            renderer = std::make_unique<Kiln::GlRenderer>();
        } else {
            error = host.LastError();
        }
    }
    ~SharedGl() { renderer.reset(); }

    // Kept to the end of the process on purpose: unloading the driver at exit would leave its own
    // allocations unreachable, and the leak checker would report them as ours.
    static SharedGl& Get() {
        static SharedGl* shared = new SharedGl;
        return *shared;
    }
};

inline bool Near(const std::array<std::uint8_t, 4>& pixel, const Kiln::Color& color, int tolerance = 3) {
    const float channels[] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(static_cast<int>(pixel[static_cast<std::size_t>(i)]) -
                     static_cast<int>(std::lround(channels[i] * 255))) > tolerance) {
            return false;
        }
    }
    return true;
}

inline std::string Describe(const std::array<std::uint8_t, 4>& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        if (!SharedGl::Get().renderer) {
            GTEST_SKIP() << "no OpenGL context (" << SharedGl::Get().error << ")";
        }
        world.SetSystem<Kiln::Screen>(&screen);
        world.SetSystem<Kiln::RenderSettings>(&settings);
        SetSky({0.9f, 0.8f, 0.6f, 1}, {0.2f, 0.4f, 0.8f, 1});
        camera.Transform().SetPosition({0, 0, -10});
    }

    void SetSky(Kiln::Color bottom, Kiln::Color top) {
        settings.SkyMaterial().SetColor(Kiln::RenderSettings::SkyBottomColor, bottom);
        settings.SkyMaterial().SetColor(Kiln::RenderSettings::SkyTopColor, top);
    }

    // Captures at `width` x `height` device pixels; the world's screen becomes the matching game screen.
    Kiln::CapturedImage Capture(int width, int height, Kiln::RenderStats* stats = nullptr) {
        screen = Kiln::ScreenSpace({static_cast<float>(width), static_cast<float>(height)}).GameScreen();
        Kiln::OffscreenCapture capture(width, height, 1);
        const Kiln::RenderStats s = capture.Render(*SharedGl::Get().renderer, world, settings, screen);
        if (stats) {
            *stats = s;
        }
        return capture.Read();
    }

    // Where the engine projects a world point, in the pixels of a capture of that width.
    Kiln::Vec2 Projected(const Kiln::Vec3& point, int captureWidth) const {
        const Kiln::Vec3 game = camera.WorldToScreenPoint(point);
        return Kiln::Vec2(game) * (static_cast<float>(captureWidth) / static_cast<float>(screen.Width()));
    }

    Kiln::SceneObject& Box(const Kiln::Vec3& at, const Kiln::Vec3& scale, Kiln::Color color,
                           const char* shader = "unlit") {
        auto& object = world.CreateObject("box");
        object.Transform().SetPosition(at);
        object.Transform().SetLocalScale(scale);
        object.AddComponent<Kiln::MeshFilter>().SetSharedMesh(Kiln::Primitives::Box());
        auto& material = object.AddComponent<Kiln::MeshRenderer>().GetMaterial();
        material.shader = shader;
        material.color = color;
        return object;
    }

    Kiln::World world{1};
    Kiln::Screen screen;
    Kiln::RenderSettings settings;
    Kiln::Camera& camera = world.CreateObject("camera").AddComponent<Kiln::Camera>();
};

} // namespace KilnTest
