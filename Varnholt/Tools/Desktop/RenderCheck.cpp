/*
 * Runs a scene through the engine and the OpenGL renderer in one of two ways: RunWindow plays it
 * live by the wall clock, while the rest of RunRenderCheck steps it by a fixed frame time and
 * saves the last picture. Both open the desktop host first, because the renderer needs its
 * context. Both then build the engine, attach the event hub to its world, and only after that let
 * LoadScene fill the world. QueueTap feeds made-up touches into the offscreen run before each
 * step.
 */
#include "Varnholt/Tools/Desktop/RenderCheck.hpp"

#include "Varnholt/Art/GameSprites.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Registration/RegisterGameComponents.hpp"
#include "Varnholt/Tools/RenderCheckScene.hpp"

#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/GlApi.hpp"
#include "backends/gl/OffscreenCapture.hpp"
#include "input/ScreenSpace.hpp"
#include "runtime/Engine.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace Varnholt::Tools::Desktop {

namespace {

// A tap in the middle of the screen, then a slow drag to the right and back: starts a level and steers.
void QueueTap(Kiln::Engine& engine, int frame) {
    // Positions are fractions of the current screen: half its width and 35% of its height.
    const Kiln::Vec2 size = engine.Screen().Size();
    const Kiln::Vec2 middle{size.x * 0.5f, size.y * 0.35f};
    if (frame == 5) {
        engine.Input().Queue({Kiln::InputEventKind::PointerDown, 0, middle});
    } else if (frame > 5 && frame < 60) {
        // Swings to about 160 right of the middle near frame 25, is back near frame 44, and ends
        // about 148 to the left at frame 59.
        const float sway = std::sin(static_cast<float>(frame - 5) * 0.08f) * 160;
        // Same pointer number as the press and the release, so that the three kinds of event form
        // one gesture.
        engine.Input().Queue({Kiln::InputEventKind::PointerMove, 0, middle + Kiln::Vec2{sway, 0}});
    } else if (frame == 60) {
        engine.Input().Queue({Kiln::InputEventKind::PointerUp, 0, middle});
    }
}

void LoadScene(Kiln::Engine& engine, const RenderCheckSettings& o) {
    if (o.testScene) {
        BuildRenderCheckScene(engine.World(), 610);
    } else {
        // Registration comes before loading, so that the scene's components are known when it is
        // read.
        Varnholt::RegisterGameComponents(engine.Registry(), engine.Assets());
        engine.Scenes().LoadSceneNow("Game");
    }
}

// The window loop: events into the input, the window's shape into the screen, wall-clock frames
// (none while the window is in the background), a render into the window and a present.
int RunWindow(const RenderCheckSettings& o) {
    Kiln::DesktopHost host;
    Kiln::WindowOptions window;
    window.title = "render-check";
    if (!host.Open(window)) {
        fmt::print(stderr, "render-check: {}\n", host.LastError());
        return 1;
    }
    Kiln::EngineSetup setup;
    setup.contentRoot = o.testScene ? std::filesystem::path() : std::filesystem::path(o.content);
    setup.screen = host.GameScreen();
    setup.sprites = Varnholt::Art::GameSprites();
    Kiln::Engine engine(std::move(setup));
    Varnholt::Events::GameEvents events(engine.World());
    LoadScene(engine, o);
    Kiln::GlRenderer renderer;
    Kiln::RenderStats stats;
    // Any count of 0 or below means no limit. Turns spent in the background count towards the
    // limit too, although the engine does not step in them.
    for (int frame = 0; !host.ShouldClose() && (o.frames <= 0 || frame < o.frames); ++frame) {
        host.PollEvents(engine.Input());
        // Taken again on each turn and before the step, so that after a resize the game and the
        // render both work with the new shape.
        engine.Screen() = host.GameScreen();
        // Called in the background as well; the time it returns there is dropped rather than
        // handed to the engine.
        const float dt = host.BeginFrame();
        if (host.Focused() && !host.Minimised()) {
            engine.Frame(dt);
        }
        host.BindWindowFramebuffer();
        stats = renderer.Render(engine.World(), engine.Render(), engine.Screen(), host.FramebufferSize());
        host.Present();
    }
    fmt::print("render-check: window closed after {:.2f} s of play, last frame {} draw calls\n",
               engine.World().Time().time, stats.drawCalls);
    return 0;
}

} // namespace

int RunRenderCheck(const RenderCheckSettings& o) {
    if (o.window) {
        return RunWindow(o);
    }
    Kiln::DesktopHost host;
    Kiln::WindowOptions window;
    window.visible = false;
    window.width = 64;
    window.height = 64;
    if (!host.Open(window)) {
        fmt::print(stderr, "render-check: {} (run it under xvfb-run -a)\n", host.LastError());
        return 1;
    }
    // Needs the context opened above. The cast is there because OpenGL returns its strings as
    // unsigned bytes.
    fmt::print("render-check: {}\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Kiln::EngineSetup setup;
    // With the constant frame time used below, a fixed seed keeps both the clock and a changing
    // seed out of the picture.
    setup.seed = 1;
    setup.contentRoot = o.testScene ? std::filesystem::path() : std::filesystem::path(o.content);
    // Built from the size of the PNG, not from the 64 by 64 hidden window, so the layout fits what
    // is written.
    setup.screen =
        Kiln::ScreenSpace({static_cast<float>(o.width), static_cast<float>(o.height)}).GameScreen();
    setup.sprites = Varnholt::Art::GameSprites();
    Kiln::Engine engine(std::move(setup));
    Varnholt::Events::GameEvents events(engine.World());
    LoadScene(engine, o);
    Kiln::GlRenderer renderer;
    Kiln::OffscreenCapture capture(o.width, o.height);
    double gatherSeconds = 0, renderSeconds = 0;
    Kiln::RenderStats stats;
    // With 0 frames the loop is skipped, and the scene is rendered just as it was loaded.
    for (int frame = 0; frame < o.frames; ++frame) {
        if (o.tap) {
            QueueTap(engine, frame);
        }
        engine.Frame(Kiln::Engine::HeadlessFrameTime);
        if (o.bench) {
            // Gathering alone, then a whole render (which gathers again) with the device's work waited for.
            const auto t0 = std::chrono::steady_clock::now();
            renderer.Gather(engine.World(), engine.Render(), engine.Screen());
            const auto t1 = std::chrono::steady_clock::now();
            stats = capture.Render(renderer, engine.World(), engine.Render(), engine.Screen());
            // Blocks until the device has finished; without it the second time would cover little
            // more than handing over the commands.
            glFinish();
            gatherSeconds += std::chrono::duration<double>(t1 - t0).count();
            renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        }
    }
    // The only render in a run without bench. With bench it draws the last frame once more,
    // outside the measured times.
    stats = capture.Render(renderer, engine.World(), engine.Render(), engine.Screen());
    if (!capture.Read().WritePng(o.out)) {
        fmt::print(stderr, "render-check: cannot write {}\n", o.out);
        return 1;
    }
    fmt::print(
        "render-check: wrote {} ({}x{}), {} draw calls, {} mesh batches, {} instances, {} world quads, "
        "{} UI quads\n",
        o.out, o.width, o.height, stats.drawCalls, stats.meshBatches, stats.meshInstances, stats.worldQuads,
        stats.uiQuads);
    // The frame count is a divisor here, so 0 must not get through. A total of 0.18 s over 90
    // frames prints as 2.000 ms.
    if (o.bench && o.frames > 0) {
        fmt::print("render-check: per frame: gather {:.3f} ms, render and wait for the device {:.3f} ms\n",
                   gatherSeconds * 1e3 / o.frames, renderSeconds * 1e3 / o.frames);
    }
    return 0;
}

} // namespace Varnholt::Tools::Desktop
