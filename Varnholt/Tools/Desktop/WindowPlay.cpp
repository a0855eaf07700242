// Playing in a window: the desktop window as the frame driver's host, with the game's sound and, when
// asked, a bot and a level limit, the frame-time overlay (F3) and the level editor's shapes. Frames
// follow the wall clock; Escape, the pause button, losing focus and minimising pause (see FrameDriver).
//
// F5 reads the content again: between two frames the play (its frame driver, tally and bot) is put
// away and a new one is made on the same window and the same store, so the saved level starts again
// from its beginning as the files now say. A reload whose content does not load says why on stderr
// and leaves an empty world until the next F5.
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
#include <memory>
#include <optional>
#include <thread>

namespace Varnholt::Tools::Desktop {

namespace {

// The window's store, lent to each play in turn: the play's engine owns what it is given, the window
// keeps the store itself.
class LentStore final : public Kiln::KeyValueStore {
public:
    explicit LentStore(Kiln::KeyValueStore& store) : _store(store) {}
    std::optional<int> Find(std::string_view key) const override { return _store.Find(key); }
    void SetInt(std::string_view key, int value) override { _store.SetInt(key, value); }
    void DeleteKey(std::string_view key) override { _store.DeleteKey(key); }
    void DeleteAll() override { _store.DeleteAll(); }
    std::vector<std::pair<std::string, int>> Entries() const override { return _store.Entries(); }

private:
    Kiln::KeyValueStore& _store;
};

class WindowHost final : public Play::Host {
public:
    WindowHost(Kiln::DesktopHost& window, std::unique_ptr<Kiln::KeyValueStore> store, std::ostream& err)
        : _window(window), _store(std::move(store)), _err(err) {}

    void ShowOverlays(Kiln::World& world, bool debugDraw, bool showFrameTime) {
        _overlays.emplace(world, debugDraw, showFrameTime);
    }
    // Before the world they draw from goes.
    void HideOverlays() { _overlays.reset(); }

    std::unique_ptr<Kiln::KeyValueStore> OpenStore() override { return std::make_unique<LentStore>(*_store); }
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
    void End(const std::string& error) override { _err << "varnholt: " << error << "\n"; }

private:
    Kiln::DesktopHost& _window;
    std::unique_ptr<Kiln::KeyValueStore> _store;
    std::ostream& _err;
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

// One play of the content in the window: the engine built from the files as they are now.
struct WindowPlay {
    WindowPlay(WindowHost& host, const PlaySettings& settings)
        : driver(host, EngineSetupFor(settings),
                 {.timescale = 1, .fixedStep = false, .frameCap = settings.fps}),
          bot(settings.bot.value_or(BotKind::Careful), settings.botSeed) {
        if (settings.bot) {
            driver.SetInput(&bot);
        }
    }

    // Loads the game and shows the overlays on its world.
    void Start(WindowHost& host, const PlaySettings& settings) {
        driver.Game().LoadGame();
        host.ShowOverlays(driver.Game().Engine().World(), settings.debugDraw, settings.showFps);
    }

    Play::FrameDriver driver;
    Play::LevelTally tally{driver.Clock()};
    Subscription tallied{driver.Game().Events(), tally};
    Bot bot;
};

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
    WindowHost host(window, std::move(settings.store), err);
    auto play = std::make_unique<WindowPlay>(host, settings);
    play->Start(host, settings);
    int endings = 0; // of the plays before a reload
    double played = 0;
    while (!window.ShouldClose() &&
           !(settings.levels && endings + play->tally.Endings() >= *settings.levels)) {
        if (!play->driver.Frame()) {
            return 1; // a configuration failed: the window closes, and the host has said why
        }
        if (window.TakeReloadKey()) {
            endings += play->tally.Endings();
            played += play->driver.Played();
            host.HideOverlays();
            play.reset();
            play = std::make_unique<WindowPlay>(host, settings);
            try {
                play->Start(host, settings);
                out << "varnholt: the content was read again; the level starts over\n";
            } catch (const std::exception& error) {
                err << fmt::format("varnholt: the content does not load: {} (mend it and press F5)\n",
                                   error.what());
            }
        }
    }
    out << fmt::format("varnholt: {} level endings in {:.1f} s of play\n", endings + play->tally.Endings(),
                       played + play->driver.Played());
    return 0;
}

bool Built() {
    return true;
}

} // namespace Varnholt::Tools::Desktop
