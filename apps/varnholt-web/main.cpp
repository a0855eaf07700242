// varnholt-web: the game in a browser page (see WebGame). The page (web/index.html) passes its URL
// parameters as arguments (see WebOptions) and wraps the varnholt_* functions below in its debug
// interface, window.varnholt, which the browser test reads.
#include "WebGame.hpp"
#include "WebOptions.hpp"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <span>

namespace {

VarnholtWeb::WebGame* TheGame = nullptr; // set once the game runs

void Frame(void* game) {
    static_cast<VarnholtWeb::WebGame*>(game)->Frame();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int varnholt_level() {
    return TheGame ? Varnholt::Play::GameReadout::Level() : 0;
}

EMSCRIPTEN_KEEPALIVE int varnholt_attempt() {
    return TheGame ? Varnholt::Play::GameReadout::Attempt() : 0;
}

EMSCRIPTEN_KEEPALIVE float varnholt_player_x() {
    return TheGame ? Varnholt::Play::GameReadout::PlayerX() : 0.0f;
}

EMSCRIPTEN_KEEPALIVE int varnholt_teeth() {
    return TheGame ? Varnholt::Play::GameReadout::Teeth() : 0;
}

EMSCRIPTEN_KEEPALIVE int varnholt_paused() {
    return TheGame && TheGame->Paused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double varnholt_simulated_time() {
    return TheGame ? TheGame->SimulatedTime() : 0.0;
}

EMSCRIPTEN_KEEPALIVE int varnholt_frames() {
    return TheGame ? TheGame->Frames() : 0;
}

// The run's trace so far (see WebOptions: trace); empty when not asked for.
EMSCRIPTEN_KEEPALIVE const char* varnholt_trace() {
    return TheGame ? TheGame->TraceText().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void varnholt_pause() {
    if (TheGame) {
        TheGame->Pause();
    }
}

// The centre of the shown button that runs `action`, in CSS pixels from the canvas's top left; NaN when
// no such button shows.
EMSCRIPTEN_KEEPALIVE float varnholt_button_x(const char* action) {
    const std::optional<Kiln::Vec2> centre = TheGame ? TheGame->ButtonCenter(action) : std::nullopt;
    return centre ? centre->x : std::nanf("");
}

EMSCRIPTEN_KEEPALIVE float varnholt_button_y(const char* action) {
    const std::optional<Kiln::Vec2> centre = TheGame ? TheGame->ButtonCenter(action) : std::nullopt;
    return centre ? centre->y : std::nanf("");
}

} // extern "C"

int main(int argc, char** argv) {
    static VarnholtWeb::WebGame game; // lives as long as the page
    try {
        const auto options = VarnholtWeb::WebOptions::Parse(std::span<char* const>(argv + 1, argv + argc));
        if (!game.Start(options)) {
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnholt: %s\n", error.what());
        return 1;
    }
    TheGame = &game;
    emscripten_set_main_loop_arg(Frame, &game, 0, true);
    return 0;
}
