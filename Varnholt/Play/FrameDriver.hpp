// The one frame sequence of the game, for every host (Host: a window, a page, a headless run). Each of
// the host's frames:
//
//   1. the host's events go into the engine's input, and the engine's screen follows the host's;
//   2. the player's requests: Escape pauses or goes on; leaving the host (focus lost, minimised,
//      hidden) pauses once, and on return the game waits for Resume or Escape;
//   3. the frame cap: a host frame that comes sooner than the cap allows runs nothing and shows
//      nothing, and the host may wait for the rest;
//   4. paused, one paused engine frame (input and the UI only: no simulated time passes, nothing
//      plays in place of the finger); playing, the host's time times the timescale is played in engine
//      frames, either of at most LongestStep each (the host's time split evenly) or, in fixed-step
//      mode, of exactly FixedStep each, as many as the time owed holds (the rest is owed to the next
//      host frame). Before each played engine frame the frame input (a bot, a replay) adds its events
//      through the same input path as a finger's; a pause from inside a frame stops the rest;
//   5. the sound is fed before each engine frame, the paused ones too, so the pause panel's buttons
//      are heard;
//   6. the host shows the frame.
//
// A configuration asset that fails to load ends the run at once, for every host: its readers ask for it
// every frame and would only report the same error again. The frame in which it failed plays no more
// engine frames and is not shown, the host is told the error once (Host::End), and every later Frame()
// does nothing and returns false.
//
// The driver sets up the game from the host (its store, screen, vibration motor and sound device) and
// counts the engine frames played on its run clock; a headless run's fixed 1/60 s frames make that
// clock the simulated time.
#pragma once

#include "Varnholt/Play/FrameInput.hpp"
#include "Varnholt/Play/GameAudio.hpp"
#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Play/Host.hpp"
#include "Varnholt/Play/RunClock.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Play {

class FrameDriver {
public:
    static constexpr float LongestStep = 1.0f / 30.0f;
    static constexpr float FixedStep = Kiln::Engine::HeadlessFrameTime;

    struct Settings {
        float timescale = 1;    // simulated seconds per second of the host's
        bool fixedStep = false; // engine frames of exactly FixedStep
        int frameCap = 0;       // host frames per second at most; 0: no cap
    };

    // `setup`'s store and screen are the host's.
    FrameDriver(Host& host, GameEngineSetup setup, Settings settings);
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    GameEngine& Game() { return _game; }
    const RunClock& Clock() const { return _clock; }
    // Simulated seconds played (paused time not counted).
    double Played() const;
    // None: only the host's events.
    void SetInput(FrameInput* input) { _input = input; }
    // For a host that learns between frames that the player left.
    void Pause() { _game.Engine().Pause().Pause(); }

    // False once the run has ended (see Failure()).
    bool Frame();
    // The error the run ended with; none while it goes on.
    const std::optional<std::string>& Failure() const { return _failure; }

private:
    static GameEngineSetup FromHost(Host& host, GameEngineSetup setup);
    void FollowPauseRequests();
    bool TakeDueTime(float& seconds);
    void Play(float seconds);
    void Step(float seconds);
    bool Ended();

    Host& _host;
    Settings _settings;
    GameEngine _game;
    std::unique_ptr<GameAudio> _audio; // after _game, so it goes first: it listens to _game's hub
    FrameInput* _input = nullptr;
    RunClock _clock;
    double _played = 0;
    double _owed = 0;   // fixed step: simulated seconds not played yet
    double _waited = 0; // host seconds since the last frame that ran
    bool _away = false;
    std::optional<std::string> _failure;
    std::vector<Kiln::InputEvent> _events; // the frame input's, kept so that a frame allocates nothing
};

} // namespace Varnholt::Play
