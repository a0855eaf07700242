/*
 * Steps the game frame by frame and turns what its listeners saw into one RunResult. The driver
 * calls back into AddInput for each frame's input, while game events reach the tally, whose count
 * of endings drives the loop in Run. After each frame the loop notes a new ending, then looks for
 * a content failure, then for a stuck level. Every way out goes through Finish.
 */
#include "Varnholt/Tools/HeadlessRun.hpp"

#include "Varnholt/Manager/GameManager.hpp"

#include "backends/process/ThreadTime.hpp"

#include <fmt/format.h>

namespace Varnholt::Tools {

Play::GameEngineSetup HeadlessRun::EngineSetupFor(const RunSettings& settings) {
    Play::GameEngineSetup setup;
    setup.seed = settings.seed;
    setup.content = settings.content;
    setup.dataDirectory = settings.dataDirectory;
    return setup;
}

// Members are initialised in their declared order, so the store has already moved into the host
// when EngineSetupFor reads the settings; it uses only fields that have not been moved from.
HeadlessRun::HeadlessRun(RunSettings settings)
    : _host(std::move(settings.store), settings.audio),
      _driver(_host, EngineSetupFor(settings), {.timescale = 1, .fixedStep = true, .frameCap = 0}),
      _bot(settings.bot, settings.botSeed), _input(std::move(settings.input)), _levels(settings.levels),
      _stuckSeconds(settings.stuckSeconds), _replay(settings.replay), _record(settings.record),
      _timing(settings.timing) {
    Varnholt::Events::GameEvents& events = _driver.Game().Events();
    if (settings.trace) {
        _trace.emplace(*settings.trace, _driver.Clock());
        events.Subscribe(*_trace);
    }
    if (settings.log) {
        _log.emplace(*settings.log, _driver.Clock());
        events.Subscribe(*_log);
    }
    // Subscribed whatever the settings say, because the loop in Run ends by the tally's count.
    events.Subscribe(_tally);
    // Comes last, when everything AddInput relies on has been set up.
    _driver.SetInput(this);
}

// The listeners are declared after the driver and so are destroyed before it. Unsubscribing here
// keeps the game's events from holding on to dead listeners while the driver shuts down.
HeadlessRun::~HeadlessRun() {
    Varnholt::Events::GameEvents& events = _driver.Game().Events();
    events.Unsubscribe(_tally);
    if (_log) {
        events.Unsubscribe(*_log);
    }
    if (_trace) {
        events.Unsubscribe(*_trace);
    }
}

RunResult HeadlessRun::Run() {
    try {
        _driver.Game().LoadGame();
    } catch (const std::exception& error) {
        return Finish(RunResult::Status::ContentFailed, error.what());
    }
    // A load can also fail without throwing, so the state is checked once before the first frame.
    if (auto failure = ContentFailure()) {
        return Finish(RunResult::Status::ContentFailed, std::move(*failure));
    }
    // With zero levels asked for, no frame runs and the result is Finished straight after loading.
    while (_tally.Endings() < _levels) {
        const int endings = _tally.Endings();
        _driver.Frame();
        if (_tally.Endings() != endings) {
            NoteEnding();
        }
        // Checked after the ending is noted, so a level that ended in the same frame still counts
        // in the result.
        if (auto failure = ContentFailure()) {
            return Finish(RunResult::Status::ContentFailed, std::move(*failure));
        }
        if (Stuck()) {
            return Finish(RunResult::Status::Stuck, {});
        }
    }
    return Finish(RunResult::Status::Finished, {});
}

void HeadlessRun::AddInput(const Play::FrameTick& tick, Kiln::Engine& engine,
                           std::vector<Kiln::InputEvent>& out) {
    // A replay feeds the engine's input directly: out stays untouched, no bot is asked and nothing
    // is recorded.
    if (_replay) {
        _replay->Feed(tick.frame, engine.Input());
        return;
    }
    // The vector may already hold events; only those added from here on are recorded.
    const std::size_t before = out.size();
    if (_input) {
        _input(tick.now, tick.seconds, engine, out);
    } else {
        _bot.Act(tick.now, tick.seconds, engine, out);
    }
    if (_record) {
        for (std::size_t i = before; i < out.size(); ++i) {
            _record->Add(tick.frame, out[i]);
        }
    }
}

void HeadlessRun::NoteEnding() {
    // An ending without an outcome adds nothing to the result's count.
    if (!_tally.LastOutcome()) {
        return;
    }
    if (_outcomes.size() < RunResult::KeptOutcomes) {
        _outcomes.push_back(*_tally.LastOutcome());
    }
    ++_endings;
    // Starting at the first ending leaves loading and the first level out of the timing. If that
    // ending falls on frame 3600 and the run stops at 10800, the steady part is 7200 frames.
    if (_timing && _endings == 1) {
        _steadyFrom = Kiln::ThreadTime::ProcessorSeconds();
        _steadyFromFrame = _driver.Clock().Frame();
    }
}

std::optional<SteadyTiming> HeadlessRun::SteadyPart() const {
    if (!_steadyFrom) {
        return std::nullopt;
    }
    const std::optional<double> now = Kiln::ThreadTime::ProcessorSeconds();
    // A run of one level stops on the frame of its first ending, so it has no steady part to
    // report.
    if (!now || _driver.Clock().Frame() == _steadyFromFrame) {
        return std::nullopt;
    }
    return SteadyTiming{_driver.Clock().Frame() - _steadyFromFrame, *now - *_steadyFrom};
}

std::optional<std::string> HeadlessRun::ContentFailure() {
    const Kiln::SceneManager& scenes = _driver.Game().Engine().Scenes();
    // No active scene is taken as the sign of a failed load. The fixed text serves when the scene
    // manager has no error to give.
    if (scenes.ActiveScene().empty()) {
        return scenes.LastError().value_or("the scene \"Game\" is gone");
    }
    return _driver.Failure();
}

bool HeadlessRun::Stuck() const {
    // The limit itself is still allowed: at 600 seconds, a level is stuck only once its time
    // exceeds 600.
    return _driver.Clock().Seconds() - _tally.CurrentSince() > _stuckSeconds;
}

RunResult HeadlessRun::Finish(RunResult::Status status, std::string message) {
    RunResult result;
    result.timing = SteadyPart(); // first, so that nothing after the last frame is counted
    result.status = status;
    result.endings = _endings;
    result.outcomes = _outcomes;
    result.frames = _driver.Clock().Frame();
    result.simulatedSeconds = _driver.Clock().Seconds();
    // The message passed in is replaced here. Level 0 is reported when there is no game manager to
    // ask.
    if (status == RunResult::Status::Stuck) {
        const auto* game = Varnholt::Manager::GameManager::Instance();
        result.stuckLevel = game ? game->CurrentLevel() : 0;
        message = fmt::format("level {} is stuck: it has not ended after {:g} simulated seconds",
                              result.stuckLevel, _stuckSeconds);
    }
    result.message = std::move(message);
    if (_log && status != RunResult::Status::Finished) {
        _log->Note("  " + result.message);
    }
    return result;
}

} // namespace Varnholt::Tools
