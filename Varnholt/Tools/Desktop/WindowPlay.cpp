// Playing in a window: the loop of render-check's window mode, with the game's sound and, when asked,
// a bot and a level limit, the frame-time overlay (F3) and the level editor's shapes. Frames follow the
// wall clock. Escape, the pause button, losing focus and minimising pause the engine (its PauseControl,
// so the pause panel shows); Resume or Escape go on. A paused engine still runs every loop for input and
// the UI, but no simulated time passes, the bot does not act and the level tally's clock stands still.
#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Play/LevelTally.hpp"
#include "Varnholt/Play/RunClock.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/Desktop.hpp"
#include "Varnholt/Tools/Desktop/SoundOutput.hpp"
#include "Varnholt/Tools/WindowOverlays.hpp"

#include "Varnholt/Audio/GameSounds.hpp"
#include "backends/desktop/DesktopHost.hpp"
#include "backends/gl/GlRenderer.hpp"

#include <fmt/format.h>

namespace Varnholt::Tools::Desktop {

namespace {

// The game's sounds, heard through the window's sound output.
class WindowSound {
public:
    WindowSound(Play::GameEngine& game)
        : _game(game), _output(OpenSoundOutput(_mixer)), _sounds(_mixer, game.Engine().Store()) {
        _game.Events().Subscribe(_sounds);
    }
    ~WindowSound() { _game.Events().Unsubscribe(_sounds); }
    WindowSound(const WindowSound&) = delete;
    WindowSound& operator=(const WindowSound&) = delete;

    void Update(double deltaSeconds) { _output->Update(deltaSeconds); }

private:
    Play::GameEngine& _game;
    Kiln::Mixer _mixer;
    std::unique_ptr<Kiln::AudioDevice> _output;
    Varnholt::Audio::GameSounds _sounds;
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

Play::GameEngineSetup EngineSetupFor(PlaySettings& settings, const Kiln::DesktopHost& host) {
    Play::GameEngineSetup setup;
    setup.seed = settings.seed;
    setup.store = std::move(settings.store);
    setup.content = settings.content;
    setup.dataDirectory = settings.dataDirectory;
    setup.screen = host.GameScreen();
    return setup;
}

} // namespace

int PlayInWindow(PlaySettings settings, std::ostream& out, std::ostream& err) {
    Kiln::DesktopHost host;
    Kiln::WindowOptions window;
    window.emulateTouch = settings.touch;
    if (!host.Open(window)) {
        err << fmt::format("varnholt: cannot open a window: {}\n", host.LastError());
        return 1;
    }
    host.SetTouchEmulation(settings.touch);
    host.SetFrameCap(settings.fps);
    Play::GameEngine game(EngineSetupFor(settings, host));
    Play::RunClock clock; // the tally's clock: frames played
    Play::LevelTally tally{clock};
    const Subscription tallied(game.Events(), tally);
    WindowSound sound(game);
    game.LoadGame();
    Bot bot(settings.bot.value_or(BotKind::Careful), settings.botSeed);
    Kiln::Engine& engine = game.Engine();
    Kiln::GlRenderer renderer;
    WindowOverlays overlays(engine.World(), settings.debugDraw, settings.showFps);
    double played = 0;
    Kiln::PauseControl& pause = engine.Pause();
    bool away = false;
    while (!host.ShouldClose() && !(settings.levels && tally.Endings() >= *settings.levels)) {
        host.PollEvents(engine.Input());
        engine.Screen() = host.GameScreen();
        const float dt = host.BeginFrame();
        if (host.TakeEscape()) {
            pause.Toggle();
        }
        // Leaving pauses once; on return the game waits for Resume or Escape.
        const bool left = !host.Focused() || host.Minimised();
        if (left && !away) {
            pause.Pause();
        }
        away = left;
        overlays.BeforeFrame(host.TakeOverlayKey());
        if (!pause.Paused()) {
            clock.Advance();
            played += dt;
            if (settings.bot) {
                bot.Drive(played, dt, engine);
            }
        }
        sound.Update(dt); // also while paused, so that the panel's buttons click
        engine.Frame(dt); // paused, only input and the UI run
        renderer.SetDebugLines(overlays.AfterFrame());
        host.BindWindowFramebuffer();
        renderer.Render(engine.World(), engine.Render(), engine.Screen(), host.FramebufferSize());
        host.Present();
    }
    out << fmt::format("varnholt: {} level endings in {:.1f} s of play\n", tally.Endings(), played);
    return 0;
}

bool Built() {
    return true;
}

} // namespace Varnholt::Tools::Desktop
