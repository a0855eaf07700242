#include "Varnholt/Tools/HeadlessRun.hpp"

#include "Varnholt/Manager/GameManager.hpp"

#include "assets/ConfigAssets.hpp"
#include "backends/process/ThreadTime.hpp"

#include <fmt/format.h>

namespace Varnholt::Tools {

Play::GameEngineSetup HeadlessRun::EngineSetupFor(RunSettings& settings) {
    Play::GameEngineSetup setup;
    setup.seed = settings.seed;
    setup.store = std::move(settings.store);
    setup.content = settings.content;
    setup.dataDirectory = settings.dataDirectory;
    return setup;
}

HeadlessRun::HeadlessRun(RunSettings settings)
    : _bot(settings.bot, settings.botSeed), _levels(settings.levels), _stuckSeconds(settings.stuckSeconds),
      _replay(settings.replay), _record(settings.record), _timing(settings.timing),
      _game(EngineSetupFor(settings)) {
    if (settings.trace) {
        _trace.emplace(*settings.trace, _clock);
        _game.Events().Subscribe(*_trace);
    }
    if (settings.log) {
        _log.emplace(*settings.log, _clock);
        _game.Events().Subscribe(*_log);
    }
    _game.Events().Subscribe(_tally);
    if (settings.audio) {
        _audio = std::make_unique<Play::RunAudio>(_game.Events(), _game.Engine().Store());
    }
    _events.reserve(8);
}

HeadlessRun::~HeadlessRun() {
    _game.Events().Unsubscribe(_tally);
    if (_log) {
        _game.Events().Unsubscribe(*_log);
    }
    if (_trace) {
        _game.Events().Unsubscribe(*_trace);
    }
}

RunResult HeadlessRun::Run() {
    try {
        _game.LoadGame();
    } catch (const std::exception& error) {
        return Finish(RunResult::Status::ContentFailed, error.what());
    }
    if (auto failure = ContentFailure()) {
        return Finish(RunResult::Status::ContentFailed, std::move(*failure));
    }
    Kiln::Engine& engine = _game.Engine();
    while (_tally.Endings() < _levels) {
        _clock.Advance();
        FeedInput();
        if (_audio) {
            _audio->Update(Kiln::Engine::HeadlessFrameTime);
        }
        const int endings = _tally.Endings();
        engine.Frame(Kiln::Engine::HeadlessFrameTime);
        if (_tally.Endings() != endings) {
            NoteEnding();
        }
        if (auto failure = ContentFailure()) {
            return Finish(RunResult::Status::ContentFailed, std::move(*failure));
        }
        if (Stuck()) {
            return Finish(RunResult::Status::Stuck, {});
        }
    }
    return Finish(RunResult::Status::Finished, {});
}

void HeadlessRun::FeedInput() {
    Kiln::Input& input = _game.Engine().Input();
    if (_replay) {
        _replay->Feed(_clock.Frame(), input);
        return;
    }
    _events.clear();
    _bot.Act(_clock.Seconds(), Kiln::Engine::HeadlessFrameTime, _game.Engine(), _events);
    for (const Kiln::InputEvent& event : _events) {
        input.Queue(event);
        if (_record) {
            _record->Add(_clock.Frame(), event);
        }
    }
}

void HeadlessRun::NoteEnding() {
    if (_tally.LastOutcome()) {
        _outcomes.push_back(*_tally.LastOutcome());
    }
    if (_timing && _outcomes.size() == 1) {
        _steadyFrom = Kiln::ThreadTime::ProcessorSeconds();
        _steadyFromFrame = _clock.Frame();
    }
}

std::optional<SteadyTiming> HeadlessRun::SteadyPart() const {
    if (!_steadyFrom) {
        return std::nullopt;
    }
    const std::optional<double> now = Kiln::ThreadTime::ProcessorSeconds();
    if (!now || _clock.Frame() == _steadyFromFrame) {
        return std::nullopt;
    }
    return SteadyTiming{_clock.Frame() - _steadyFromFrame, *now - *_steadyFrom};
}

std::optional<std::string> HeadlessRun::ContentFailure() {
    const Kiln::SceneManager& scenes = _game.Engine().Scenes();
    if (scenes.ActiveScene().empty()) {
        return scenes.LastError().value_or("the scene \"Game\" is gone");
    }
    return Kiln::ConfigAssets::Failure();
}

bool HeadlessRun::Stuck() const {
    return _clock.Seconds() - _tally.CurrentSince() > _stuckSeconds;
}

RunResult HeadlessRun::Finish(RunResult::Status status, std::string message) {
    RunResult result;
    result.timing = SteadyPart(); // first, so that nothing after the last frame is counted
    result.status = status;
    result.outcomes = _outcomes;
    result.frames = _clock.Frame();
    result.simulatedSeconds = _clock.Seconds();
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
