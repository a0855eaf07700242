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

#include "Varnholt/Play/FrameDriver.hpp"
#include "Varnholt/Play/FrameInput.hpp"
#include "Varnholt/Play/HeadlessHost.hpp"
#include "Varnholt/Play/LevelTally.hpp"
#include "Varnholt/Play/RunClock.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/RunLog.hpp"
#include "Varnholt/Tools/RunResult.hpp"
#include "Varnholt/Tools/RunSettings.hpp"
#include "Varnholt/Tools/Trace.hpp"

#include <optional>
#include <vector>

namespace Varnholt::Tools {

// The run's frames are the frame driver's, in fixed-step mode on a headless host; the run itself is the
// frame input (the bot's events, recorded when asked, or the replayed ones).
class HeadlessRun final : private Play::FrameInput {
public:
    explicit HeadlessRun(RunSettings settings);
    ~HeadlessRun() override;
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    RunResult Run();

    Play::GameEngine& Game() { return _driver.Game(); }
    const Play::RunClock& Clock() const { return _driver.Clock(); }
    // The run's mixed sound, when the settings asked for it.
    const Play::HeadlessHost& Host() const { return _host; }

private:
    static Play::GameEngineSetup EngineSetupFor(const RunSettings& settings);
    void AddInput(const Play::FrameTick& tick, Kiln::Engine& engine,
                  std::vector<Kiln::InputEvent>& out) override;
    bool Stuck() const;
    std::optional<std::string> ContentFailure();
    RunResult Finish(RunResult::Status status, std::string message);
    void NoteEnding();
    std::optional<SteadyTiming> SteadyPart() const;

    Play::HeadlessHost _host;
    Play::FrameDriver _driver; // the scene; its listeners below are unsubscribed before it goes
    Play::LevelTally _tally{_driver.Clock()};
    std::vector<Play::LevelOutcome> _outcomes; // the first RunResult::KeptOutcomes
    int _endings = 0;
    std::optional<Trace> _trace;
    std::optional<RunLog> _log;
    Bot _bot;
    decltype(RunSettings::input) _input; // set: gives the input instead of the bot
    int _levels;
    double _stuckSeconds;
    const Kiln::InputTimeline* _replay;
    Kiln::InputTimeline* _record;
    bool _timing;
    std::optional<double> _steadyFrom; // the game thread's processor seconds at the first level ending
    std::uint64_t _steadyFromFrame = 0;
};

} // namespace Varnholt::Tools
