// A screenshot: the bot plays headless frames of 1/60 s up to the asked-for simulated time, then the
// last frame is rendered offscreen at the asked-for size (in a hidden window's context), with the level
// editor's shapes over it when asked, and written as a PNG.
#include "Varnholt/Play/FrameDriver.hpp"
#include "Varnholt/Play/HeadlessHost.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/Desktop/HiddenContext.hpp"
#include "Varnholt/Tools/EditorShapes.hpp"

#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/OffscreenCapture.hpp"
#include "input/ScreenSpace.hpp"

#include <fmt/format.h>

namespace Varnholt::Tools::Desktop {

namespace {

Play::GameEngineSetup EngineSetupFor(const ShotSettings& settings) {
    Play::GameEngineSetup setup;
    setup.seed = settings.seed;
    setup.content = settings.content;
    return setup;
}

Kiln::Screen ScreenOf(const ShotSettings& settings) {
    return Kiln::ScreenSpace({static_cast<float>(settings.width), static_cast<float>(settings.height)})
        .GameScreen();
}

} // namespace

int WriteScreenshot(ShotSettings settings, std::ostream& out, std::ostream& err) {
    Kiln::DesktopHost host;
    if (!OpenHiddenContext(host, "screenshot", err)) {
        return 1;
    }
    Play::HeadlessHost headless(std::move(settings.store), false, ScreenOf(settings));
    Play::FrameDriver driver(headless, EngineSetupFor(settings),
                             {.timescale = 1, .fixedStep = true, .frameCap = 0});
    Play::GameEngine& game = driver.Game();
    game.LoadGame();
    Bot bot(settings.bot, settings.botSeed);
    driver.SetInput(&bot);
    // The window presents only after a step, so even a picture at 0 s shows the first stepped frame,
    // never the scene as loaded before the level has started.
    do {
        if (!driver.Frame()) {
            err << "varnholt: " << *driver.Failure() << "\n";
            return 1;
        }
    } while (driver.Clock().Seconds() < settings.at);
    Kiln::GlRenderer renderer;
    Kiln::DebugLines lines;
    if (settings.debugDraw) {
        EditorShapes().Gather(game.Engine().World(), lines);
        renderer.SetDebugLines(&lines);
    }
    Kiln::OffscreenCapture capture(settings.width, settings.height);
    capture.Render(renderer, game.Engine().World(), game.Engine().Render(), game.Engine().Screen());
    if (!capture.Read().WritePng(settings.file)) {
        err << fmt::format("varnholt: cannot write the screenshot {}\n", settings.file.string());
        return 1;
    }
    out << fmt::format("varnholt: wrote {} ({}x{}) at {:g} simulated seconds\n", settings.file.string(),
                       settings.width, settings.height, settings.at);
    return 0;
}

} // namespace Varnholt::Tools::Desktop
