// A screenshot: the bot plays (ShotPlay) up to the asked-for simulated time, then the last frame is
// rendered offscreen at the asked-for size (in a hidden window's context), with the level editor's
// shapes over it when asked, and written as a PNG.
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/Desktop/HiddenContext.hpp"
#include "Varnholt/Tools/EditorShapes.hpp"
#include "Varnholt/Tools/ShotPlay.hpp"
#include "Varnholt/Tools/TriggerNames.hpp"

#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/OffscreenCapture.hpp"

#include <fmt/format.h>

namespace Varnholt::Tools::Desktop {

int WriteScreenshot(ShotSettings settings, std::ostream& out, std::ostream& err) {
    Kiln::DesktopHost host;
    if (!OpenHiddenContext(host, "screenshot", err)) {
        return 1;
    }
    ShotPlay play(settings);
    if (!play.PlayTo(settings.at)) {
        err << "varnholt: " << *play.Failure() << "\n";
        return 1;
    }
    Play::GameEngine& game = play.Game();
    Kiln::GlRenderer renderer;
    Kiln::DebugLines lines;
    if (settings.debugDraw) {
        TriggerNames().Update(game.Engine().World());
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
