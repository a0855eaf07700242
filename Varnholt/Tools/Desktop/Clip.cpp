// A clip: the bot plays (ShotPlay) up to the clip's start, then every frame goes on at 1/60 s and one
// in every 60 / fps is rendered offscreen and added to an animated WebP (AnimatedWebp), each shown for
// the simulated time until the next, so the clip runs at the game's own speed.
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/Desktop/AnimatedWebp.hpp"
#include "Varnholt/Tools/Desktop/HiddenContext.hpp"
#include "Varnholt/Tools/ShotPlay.hpp"

#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/OffscreenCapture.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Varnholt::Tools::Desktop {

int WriteClip(ClipSettings settings, std::ostream& out, std::ostream& err) {
    Kiln::DesktopHost host;
    if (!OpenHiddenContext(host, "clip", err)) {
        return 1;
    }
    const ShotSettings& shot = settings.shot;
    ShotPlay play(settings.shot);
    if (!play.PlayTo(shot.at)) {
        err << "varnholt: " << *play.Failure() << "\n";
        return 1;
    }
    Play::GameEngine& game = play.Game();
    Kiln::GlRenderer renderer;
    Kiln::OffscreenCapture capture(shot.width, shot.height);
    AnimatedWebp clip(shot.width, shot.height);
    const double start = play.Seconds();
    const double step = 1.0 / std::clamp(settings.fps, 1, 60);
    int pictures = 0;
    for (double next = start;; next += step) {
        if (next > start && !play.PlayTo(next)) {
            err << "varnholt: " << *play.Failure() << "\n";
            return 1;
        }
        const double shown = play.Seconds() - start;
        if (shown >= settings.seconds) {
            break;
        }
        capture.Render(renderer, game.Engine().World(), game.Engine().Render(), game.Engine().Screen());
        if (!clip.Add(capture.Read(), static_cast<int>(std::lround(shown * 1000)))) {
            err << fmt::format("varnholt: cannot encode the clip's picture {}: {}\n", pictures, clip.Error());
            return 1;
        }
        ++pictures;
    }
    if (!clip.Write(shot.file, static_cast<int>(std::lround(settings.seconds * 1000)))) {
        err << fmt::format("varnholt: cannot write the clip {}: {}\n", shot.file.string(), clip.Error());
        return 1;
    }
    out << fmt::format("varnholt: wrote {} ({}x{}, {} pictures) from {:g} for {:g} simulated seconds\n",
                       shot.file.string(), shot.width, shot.height, pictures, shot.at, settings.seconds);
    return 0;
}

} // namespace Varnholt::Tools::Desktop
