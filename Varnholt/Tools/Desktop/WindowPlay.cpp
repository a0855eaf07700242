// Playing in a window: the desktop window as the frame driver's host, with the game's sound and, when
// asked, a bot and a level limit, the frame-time overlay (F3) and the level editor's shapes. Frames
// follow the wall clock; Escape, the pause button, losing focus and minimising pause (see FrameDriver).
#include "Varnholt/Play/FrameDriver.hpp"
#include "Varnholt/Play/LevelTally.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/Desktop/SoundOutput.hpp"
#include "Varnholt/Tools/WindowOverlays.hpp"

#include "Varnholt/Registration/GameIdentity.hpp"
#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/GlRenderer.hpp"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <thread>

namespace Varnholt::Tools::Desktop {

namespace {

class WindowHost final : public Play::Host {
public:
    WindowHost(Kiln::DesktopHost& window, std::unique_ptr<Kiln::KeyValueStore> store)
        : _window(window), _store(std::move(store)) {}

    void ShowOverlays(Kiln::World& world, bool debugDraw, bool showFrameTime) {
        _overlays.emplace(world, debugDraw, showFrameTime);
    }

    std::unique_ptr<Kiln::KeyValueStore> OpenStore() override { return std::move(_store); }
    std::unique_ptr<Kiln::AudioDevice> OpenAudio(Kiln::Mixer& mixer) override {
        return OpenSoundOutput(mixer);
    }
    void PollEvents(Kiln::Input& input) override {
        _window.PollEvents(input);
        if (_overlays) {
            _overlays->BeforeFrame(_window.TakeOverlayKey());
        }
    }
    Kiln::Screen GameScreen() const override { return _window.GameScreen(); }
    float BeginFrame() override { return _window.BeginFrame(); }
    bool TakePauseToggle() override { return _window.TakeEscape(); }
    bool Active() const override { return _window.Focused() && !_window.Minimised(); }
    void Wait(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    void Present(Kiln::Engine& engine) override {
        _renderer.SetDebugLines(_overlays ? _overlays->AfterFrame() : nullptr);
        _window.BindWindowFramebuffer();
        _renderer.Render(engine.World(), engine.Render(), engine.Screen(), _window.FramebufferSize());
        _window.Present();
    }

private:
    Kiln::DesktopHost& _window;
    std::unique_ptr<Kiln::KeyValueStore> _store;
    Kiln::GlRenderer _renderer;
    std::optional<WindowOverlays> _overlays;
};

// Keeps a listener subscribed for its own lifetime, also when loading the scene throws.
class Subscription {
public:
    Subscription(Varnholt::Events::GameEvents& hub, Varnholt::Events::GameEventListener& listener)
        : _hub(hub), _listener(listener) {
        _hub.Subscribe(_listener);
    }
    ~Subscription() { _hub.Unsubscribe(_listener); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    Varnholt::Events::GameEvents& _hub;
    Varnholt::Events::GameEventListener& _listener;
};

Play::GameEngineSetup EngineSetupFor(const PlaySettings& settings) {
    Play::GameEngineSetup setup;
    setup.seed = settings.seed;
    setup.content = settings.content;
    setup.dataDirectory = settings.dataDirectory;
    return setup;
}

} // namespace

int PlayInWindow(PlaySettings settings, std::ostream& out, std::ostream& err) {
    Kiln::DesktopHost window;
    Kiln::WindowOptions options;
    options.title = Varnholt::GameIdentity().title;
    options.emulateTouch = settings.touch;
    if (!window.Open(options)) {
        err << fmt::format("varnholt: cannot open a window: {}\n", window.LastError());
        return 1;
    }
    window.SetTouchEmulation(settings.touch);
    WindowHost host(window, std::move(settings.store));
    Play::FrameDriver driver(host, EngineSetupFor(settings),
                             {.timescale = 1, .fixedStep = false, .frameCap = settings.fps});
    Play::LevelTally tally{driver.Clock()};
    const Subscription tallied(driver.Game().Events(), tally);
    driver.Game().LoadGame();
    Bot bot(settings.bot.value_or(BotKind::Careful), settings.botSeed);
    if (settings.bot) {
        driver.SetInput(&bot);
    }
    host.ShowOverlays(driver.Game().Engine().World(), settings.debugDraw, settings.showFps);
    while (!window.ShouldClose() && !(settings.levels && tally.Endings() >= *settings.levels)) {
        driver.Frame();
    }
    out << fmt::format("varnholt: {} level endings in {:.1f} s of play\n", tally.Endings(), driver.Played());
    return 0;
}

bool Built() {
    return true;
}

} // namespace Varnholt::Tools::Desktop
