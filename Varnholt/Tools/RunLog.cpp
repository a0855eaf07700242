/*
 * Writes the game's events as lines of text as they arrive. An objective's start and end come as
 * separate events, so the start is kept in members and written together with the result. Times are
 * differences of the run's clock, taken from the level's start.
 */
#include "Varnholt/Tools/RunLog.hpp"

#include "Varnholt/Gameplay/Multiplier.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace Varnholt::Tools {

using Varnholt::Definitions::MultiplierType;
using Varnholt::Events::ObjectiveKind;
using Varnholt::Events::ObjectiveResult;

// A type or value that Label refuses with out_of_range is written as plain numbers, so odd content
// does not end the run from inside its log.
std::string RunLog::GateLabel(MultiplierType type, int value) {
    try {
        return Varnholt::Gameplay::Multiplier::Label(type, value);
    } catch (const std::out_of_range&) {
        return fmt::format("type {} value {}", static_cast<int>(type), value);
    }
}

void RunLog::OnLevelStart(int level, int attempt) {
    _levelStart = _clock.Seconds();
    // Cleared so that a level completed without a finish objective does not show the teeth of the
    // level before.
    _finishTeeth = 0;
    _out << fmt::format("Level {}, attempt {}\n", level, attempt);
}

void RunLog::OnGate(MultiplierType type, int value, int before, int after) {
    _out << fmt::format("  gate {}: {} -> {}\n", GateLabel(type, value), before, after);
}

void RunLog::OnGateRefused(MultiplierType type, int value) {
    _out << fmt::format("  gate {}: refused (lockout)\n", GateLabel(type, value));
}

void RunLog::OnObjectiveStart(ObjectiveKind kind, int value, int teeth) {
    _objectiveKind = kind;
    _objectiveValue = value;
    _objectiveTeeth = teeth;
    if (kind == ObjectiveKind::Finish) {
        // Kept apart from the other objectives' teeth because OnLevelComplete prints it later.
        _finishTeeth = teeth;
    }
}

void RunLog::OnObjectiveEnd(ObjectiveResult result, int teeth) {
    if (_objectiveKind == ObjectiveKind::Finish) {
        return; // the finish is told with the level's result
    }
    const char* name = _objectiveKind == ObjectiveKind::Gift ? "gift" : "objective";
    _out << fmt::format("  {} {}: {} -> {}, {}\n", name, _objectiveValue, _objectiveTeeth, teeth,
                        result == ObjectiveResult::Pass ? "passed" : "failed");
}

void RunLog::OnLevelComplete(int /*level*/, int /*attempt*/, int coins) {
    _out << fmt::format("  finish: {} teeth, {} coins\n", _finishTeeth, coins);
    _out << fmt::format("  result: completed in {:.2f} s\n", LevelSeconds());
}

void RunLog::OnLevelFail(int /*level*/, int /*attempt*/) {
    _out << fmt::format("  result: failed in {:.2f} s\n", LevelSeconds());
}

void RunLog::Note(const std::string& text) {
    _out << text << '\n';
}

} // namespace Varnholt::Tools
