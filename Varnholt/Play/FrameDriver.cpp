/*
 * Runs the game one host frame at a time: input and pause requests first, then the frame cap, then
 * the elapsed time handed to the engine and the picture presented. Unpaused time is cut into steps
 * that advance the clock and the played time; a paused frame goes straight to the engine and
 * leaves both still. A configuration failure, once seen, ends every later frame.
 */
#include "Varnholt/Play/FrameDriver.hpp"

#include <algorithm>
#include <cmath>

namespace Varnholt::Play {

namespace {
constexpr double TimeEpsilon = 1e-6; // seconds: float frame times and their sums are not exact
constexpr std::size_t EventsPerFrame = 8;
} // namespace

GameEngineSetup FrameDriver::FromHost(Host& host, GameEngineSetup setup) {
    setup.store = host.OpenStore();
    setup.screen = host.GameScreen();
    return setup;
}

FrameDriver::FrameDriver(Host& host, GameEngineSetup setup, Settings settings)
    : _host(host), _settings(settings), _game(FromHost(host, std::move(setup))) {
    if (std::unique_ptr<Kiln::Haptics> motor = host.OpenHaptics()) {
        _game.Engine().SetHaptics(std::move(motor));
    }
    _audio = GameAudio::Open(host, _game.Events(), _game.Engine().Store());
    _events.reserve(EventsPerFrame);
}

double FrameDriver::Played() const {
    return _settings.fixedStep ? _clock.Seconds() : _played;
}

bool FrameDriver::Frame() {
    if (Ended()) {
        return false;
    }
    Kiln::Engine& engine = _game.Engine();
    _host.PollEvents(engine.Input());
    engine.Screen() = _host.GameScreen();
    FollowPauseRequests();
    float seconds = 0;
    if (!TakeDueTime(seconds)) {
        // Still true, since the game goes on; this call merely polled input and waited.
        return true;
    }
    if (engine.Pause().Paused()) {
        if (_audio) {
            _audio->Update(seconds);
        }
        engine.Frame(seconds);
    } else {
        // The timescale applies to play only; paused frames run on unscaled time.
        Play(seconds * _settings.timescale);
    }
    if (Ended()) {
        return false;
    }
    _host.Present(engine);
    return true;
}

bool FrameDriver::Ended() {
    // The failure is kept once found, so the host is told of it a single time.
    if (!_failure) {
        if (const std::optional<std::string>& failure = _game.Engine().Configs().Failure()) {
            _failure = failure;
            _host.End(*_failure);
        }
    }
    return _failure.has_value();
}

void FrameDriver::FollowPauseRequests() {
    Kiln::PauseControl& pause = _game.Engine().Pause();
    if (_host.TakePauseToggle()) {
        pause.Toggle();
    }
    const bool away = !_host.Active();
    // Acts only on the change to inactive, so a pause lifted while away is not imposed again.
    // Coming back does not resume play.
    if (away && !_away) {
        pause.Pause();
    }
    _away = away;
}

// The host's time since the last frame that ran; false while the frame cap is not reached.
bool FrameDriver::TakeDueTime(float& seconds) {
    _waited += _host.BeginFrame();
    if (_settings.frameCap > 0) {
        const double interval = 1.0 / _settings.frameCap;
        // At a cap of 50 the interval is 0.02 s: after 0.015 s it waits 0.005 s and keeps the
        // 0.015 s in _waited for the frame that runs.
        if (_waited + TimeEpsilon < interval) {
            _host.Wait(interval - _waited);
            return false;
        }
    }
    seconds = static_cast<float>(_waited);
    _waited = 0;
    return true;
}

void FrameDriver::Play(float seconds) {
    const Kiln::PauseControl& pause = _game.Engine().Pause();
    if (_settings.fixedStep) {
        _owed += seconds;
        // Time short of a whole step stays owed: 2.5 steps' worth runs two and carries half. Pause
        // and failure are checked between steps because a step can cause either.
        while (_owed + TimeEpsilon >= FixedStep && !pause.Paused() && !Ended()) {
            _owed -= FixedStep;
            Step(FixedStep);
        }
        if (pause.Paused() || _failure) {
            _owed = 0; // the rest of a frame cut short by a pause is not played after it
        }
        return;
    }
    // Rounding up keeps steps within LongestStep: 2.5 times that length becomes three equal steps.
    // At least one step also avoids dividing by zero when no time has passed.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / LongestStep)));
    const float step = seconds / static_cast<float>(steps);
    for (int i = 0; i < steps && !pause.Paused() && !Ended(); ++i) {
        Step(step);
    }
}

void FrameDriver::Step(float seconds) {
    Kiln::Engine& engine = _game.Engine();
    // Advanced before the input source is asked, so it sees the number and time of the step about
    // to run. Its events are queued before engine.Frame so that this same step can use them.
    _clock.Advance();
    _played += seconds;
    if (_input) {
        _events.clear();
        _input->AddInput({_clock.Frame(), Played(), seconds}, engine, _events);
        for (const Kiln::InputEvent& event : _events) {
            engine.Input().Queue(event);
        }
    }
    if (_audio) {
        _audio->Update(seconds);
    }
    engine.Frame(seconds);
}

} // namespace Varnholt::Play
