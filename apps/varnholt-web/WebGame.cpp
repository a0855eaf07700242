/*
 * Runs the game inside a browser page, acting as the host that the frame driver draws and stores
 * through. Start builds everything in order: canvas, renderer, driver, optional bot and trace, and
 * only then the loaded game. Frame uses the driver without a check, so it needs a successful Start
 * first, while Paused, SimulatedTime, Pause and ButtonCenter also answer when there is no driver.
 */
#include "WebGame.hpp"

#include "Varnholt/Registration/GameIdentity.hpp"
#include "backends/web/WebAudio.hpp"
#include "backends/web/WebHaptics.hpp"
#include "input/ScreenSpace.hpp"
#include "services/AnalyticsSink.hpp"
#include "storage/OpenStore.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace VarnholtWeb {

bool WebGame::Start(const WebOptions& options) {
    _options = options;
    if (!_host.Open("#canvas")) {
        std::fprintf(stderr, "varnholt: %s\n", _host.LastError().c_str());
        return false;
    }
    // Without a seed from the options the clock supplies one: milliseconds times 1000, so 1234.5
    // ms becomes 1234500.
    const std::uint64_t seed =
        options.seed ? *options.seed : static_cast<std::uint64_t>(emscripten_get_now() * 1000);
    Varnholt::Play::GameEngineSetup setup;
    setup.seed = seed;
    setup.content = "/content";
    _renderer = std::make_unique<Kiln::GlRenderer>();
    // The cast must happen here, because Host is a private base and make_unique could not convert
    // to it.
    _driver = std::make_unique<Varnholt::Play::FrameDriver>(
        static_cast<Varnholt::Play::Host&>(*this), std::move(setup),
        Varnholt::Play::FrameDriver::Settings{
            .timescale = options.timescale, .fixedStep = options.fixedStep, .frameCap = 0});
    if (options.bot) {
        _bot.emplace(*options.bot, Varnholt::Tools::Bot::SeedFor(seed));
        _driver->SetInput(&*_bot);
    }
    // Subscribed before LoadGame, so that events raised while loading can reach the trace too.
    if (options.trace) {
        _trace.emplace(_traceStream, _driver->Clock());
        _driver->Game().Events().Subscribe(*_trace);
    }
    _driver->Game().LoadGame();
    _host.OnLeave([this] { Pause(); });
    return true;
}

WebGame::~WebGame() {
    // Members are destroyed in reverse order, the trace before the driver, so it must leave the
    // driver's events first.
    if (_trace) {
        _driver->Game().Events().Unsubscribe(*_trace);
    }
}

const std::string& WebGame::TraceText() {
    // Kept in a member so that the returned reference outlives the call; the next call overwrites
    // the text.
    _traceText = _traceStream.str();
    return _traceText;
}

std::unique_ptr<Kiln::KeyValueStore> WebGame::OpenStore() {
    return Kiln::OpenStore({}, Varnholt::GameIdentity());
}

std::unique_ptr<Kiln::Haptics> WebGame::OpenHaptics() {
    return std::make_unique<Kiln::WebHaptics>();
}

std::unique_ptr<Kiln::AudioDevice> WebGame::OpenAudio(Kiln::Mixer& mixer) {
    return Kiln::OpenWebAudio(mixer);
}

void WebGame::Frame() {
    // After the last frame the rest still runs, so that frame's events are reported as well.
    if (!_driver->Frame()) {
        emscripten_cancel_main_loop(); // the run has ended (see End)
    }
    ReportAnalytics();
    ++_frames;
}

void WebGame::Present(Kiln::Engine& engine) {
    _host.BindCanvasFramebuffer();
    _renderer->Render(engine.World(), engine.Render(), engine.Screen(), _host.DrawingSize());
}

void WebGame::End(const std::string& error) {
    std::fprintf(stderr, "varnholt: %s\n", error.c_str());
}

void WebGame::ReportAnalytics() {
    if (!_options.debug) {
        return;
    }
    // Numbered from the first event ever recorded: the sink keeps only the most recent ones.
    const Kiln::AnalyticsSink& sink = _driver->Game().Engine().Analytics();
    const std::uint64_t first = sink.Recorded() - sink.KeptCount();
    for (_reported = std::max(_reported, first); _reported < sink.Recorded(); ++_reported) {
        const std::string_view line = sink.KeptLine(static_cast<std::size_t>(_reported - first));
        std::printf("analytics: %.*s\n", static_cast<int>(line.size()), line.data());
    }
    std::fflush(stdout);
}

bool WebGame::Paused() {
    return _driver && _driver->Game().Engine().Pause().Paused();
}

double WebGame::SimulatedTime() {
    return _driver ? _driver->Game().Engine().World().Time().time : 0.0;
}

void WebGame::Pause() {
    if (_driver) {
        _driver->Pause();
    }
}

std::optional<Kiln::Vec2> WebGame::ButtonCenter(std::string_view action) {
    const std::optional<Kiln::Vec2> game =
        _driver ? Varnholt::Play::GameReadout::ButtonCenter(_driver->Game().Engine().World(), action)
                : std::nullopt;
    if (!game) {
        return std::nullopt;
    }
    const Kiln::ScreenSpace space(_host.CanvasSize());
    // Game pixels count up from the bottom, CSS pixels down from the top: at scale 2 and window
    // height 800, y 300 becomes 650.
    return Kiln::Vec2{game->x / space.Scale(), space.WindowSize().y - game->y / space.Scale()};
}

} // namespace VarnholtWeb
