// varnholt-web: the game in a browser page. The page (web/index.html) passes its URL parameters as
// arguments: --seed N (the same run every time) and --timescale X (simulated seconds per second, for
// tests). The browser calls Frame() once per display frame; a hidden or unfocused page keeps its
// simulated time still. The page's debug readout calls the varnholt_* functions below.
#include "GameEngine.hpp"

#include "backends/gl/GlRenderer.hpp"
#include "backends/web/WebHost.hpp"
#include "core/Log.hpp"
#include "storage/OpenStore.hpp"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

namespace {

struct WebOptions {
    std::optional<std::uint64_t> seed;
    float timescale = 1;
};

WebOptions Parse(int argc, char** argv) {
    WebOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--seed") {
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (name == "--timescale") {
            const float scale = std::strtof(argv[i + 1], nullptr);
            options.timescale = scale > 0 && scale <= 20 ? scale : 1;
        }
    }
    return options;
}

struct WebGame {
    Kiln::WebHost host;
    std::unique_ptr<VarnholtApp::GameEngine> game;
    std::unique_ptr<Kiln::GlRenderer> renderer;
    float timescale = 1;
    int frames = 0;
};

WebGame* TheGame = nullptr;

void Frame(void* data) {
    WebGame& web = *static_cast<WebGame*>(data);
    Kiln::Engine& engine = web.game->Engine();
    web.host.PollEvents(engine.Input());
    engine.Screen() = web.host.GameScreen();
    const float dt = web.host.BeginFrame();
    if (web.host.Active()) {
        engine.Frame(dt * web.timescale);
    }
    web.host.BindCanvasFramebuffer();
    web.renderer->Render(engine.World(), engine.Render(), engine.Screen(), web.host.DrawingSize());
    ++web.frames;
}

bool Start(WebGame& web, const WebOptions& options) {
    if (!web.host.Open("#canvas")) {
        std::fprintf(stderr, "varnholt: %s\n", web.host.LastError().c_str());
        return false;
    }
    VarnholtApp::GameEngineSetup setup;
    setup.seed = options.seed ? *options.seed : static_cast<std::uint64_t>(emscripten_get_now() * 1000);
    setup.store = Kiln::OpenStore({});
    setup.content = "/content";
    web.game = std::make_unique<VarnholtApp::GameEngine>(std::move(setup));
    web.game->Engine().Screen() = web.host.GameScreen();
    web.game->LoadGame();
    web.renderer = std::make_unique<Kiln::GlRenderer>();
    web.timescale = options.timescale;
    return true;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double varnholt_simulated_time() {
    return TheGame && TheGame->game ? TheGame->game->Engine().World().Time().time : 0.0;
}

EMSCRIPTEN_KEEPALIVE int varnholt_paused() {
    return TheGame && !TheGame->host.Active() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int varnholt_frames() {
    return TheGame ? TheGame->frames : 0;
}

} // extern "C"

int main(int argc, char** argv) {
    static WebGame web; // lives as long as the page
    try {
        if (!Start(web, Parse(argc, argv))) {
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnholt: %s\n", error.what());
        return 1;
    }
    TheGame = &web;
    emscripten_set_main_loop_arg(Frame, &web, 0, true);
    return 0;
}
