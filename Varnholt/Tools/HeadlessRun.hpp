// One headless run of the game: the scene "Game" is loaded, and frames of exactly 1/60 s are stepped as
// fast as the machine allows until the asked-for number of level endings have happened. The input of
// every frame comes from a bot (and is recorded when asked) or from a recorded timeline; the game events
// go to the level tally, the readable log and the trace.
//
// A level that has not ended within the stuck time (ten simulated minutes from its start) stops the run
// with Stuck, naming the level; a scene that fails to load (at start or at a reload) or a configuration
// asset that fails to load stops it with ContentFailed and that error, at the frame it happened: the
// configuration's readers would otherwise fail every frame until the level is stuck. Nothing waits on the
// wall clock, so nothing hangs. When asked, the game's sounds are mixed along (each frame's share before the
// frame runs), without changing a thing in the run, and the run times its steady part (SteadyTiming), which
// reads a clock but changes nothing either.
#pragma once

#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Play/LevelTally.hpp"
#include "Varnholt/Play/RunAudio.hpp"
#include "Varnholt/Play/RunClock.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/RunLog.hpp"
#include "Varnholt/Tools/RunResult.hpp"
#include "Varnholt/Tools/RunSettings.hpp"
#include "Varnholt/Tools/Trace.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace Varnholt::Tools {

class HeadlessRun {
public:
    explicit HeadlessRun(RunSettings settings);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    RunResult Run();

    Play::GameEngine& Game() { return _game; }
    const Play::RunClock& Clock() const { return _clock; }
    // The run's mixed sound, when the settings asked for it.
    const Play::RunAudio* Audio() const { return _audio.get(); }

private:
    static Play::GameEngineSetup EngineSetupFor(RunSettings& settings);
    void FeedInput();
    bool Stuck() const;
    std::optional<std::string> ContentFailure();
    RunResult Finish(RunResult::Status status, std::string message);
    void NoteEnding();
    std::optional<SteadyTiming> SteadyPart() const;

    Play::RunClock _clock;
    Play::LevelTally _tally{_clock};
    std::vector<Play::LevelOutcome> _outcomes;
    std::optional<Trace> _trace;
    std::optional<RunLog> _log;
    Bot _bot;
    std::vector<Kiln::InputEvent> _events;
    int _levels;
    double _stuckSeconds;
    const Kiln::InputTimeline* _replay;
    Kiln::InputTimeline* _record;
    bool _timing;
    std::optional<double> _steadyFrom; // the game thread's processor seconds at the first level ending
    std::uint64_t _steadyFromFrame = 0;
    Play::GameEngine _game;                 // the scene goes before the listeners it may announce to
    std::unique_ptr<Play::RunAudio> _audio; // after _game, so it goes first: it listens to _game's hub
};

} // namespace Varnholt::Tools
