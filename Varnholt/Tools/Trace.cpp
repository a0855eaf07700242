/*
 * Turns game events into lines of JSON. Each handler gets an object from Line, already stamped
 * with time and event name, adds its own fields and hands it to Write. The object is an
 * ordered_json, which keeps insertion order, so the order of the assignments is the order of the
 * keys in the output and moving one changes the text.
 */
#include "Varnholt/Tools/Trace.hpp"

#include "scene/Fields.hpp"

#include <cmath>
#include <string>

namespace Varnholt::Tools {

using Varnholt::Definitions::MultiplierType;
using Varnholt::Events::ObjectiveKind;
using Varnholt::Events::ObjectiveResult;

namespace {
// A value without a name is written as its number, still as a string, so the field keeps one type.
std::string TypeName(MultiplierType type) {
    const std::string_view name = Kiln::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}
} // namespace

Trace::Json Trace::Line(std::string_view event) const {
    Json line;
    // Rounds to whole milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
    line["t"] = std::round(_clock.Seconds() * 1000.0) / 1000.0;
    line["event"] = event;
    return line;
}

void Trace::Write(const Json& line) {
    // Without an indent argument dump() puts the whole object on one line and escapes line breaks
    // inside strings, so each newline ends exactly one event.
    _out << line.dump() << '\n';
}

void Trace::OnLevelStart(int level, int attempt) {
    Json line = Line("level_start");
    line["level"] = level;
    line["attempt"] = attempt;
    Write(line);
}

void Trace::OnGate(MultiplierType type, int value, int before, int after) {
    Json line = Line("gate");
    line["type"] = TypeName(type);
    line["value"] = value;
    line["before"] = before;
    line["after"] = after;
    Write(line);
}

void Trace::OnGateRefused(MultiplierType type, int value) {
    Json line = Line("gate_refused");
    line["type"] = TypeName(type);
    line["value"] = value;
    Write(line);
}

void Trace::OnObjectiveStart(ObjectiveKind kind, int value, int teeth) {
    Json line = Line("objective_start");
    line["kind"] = Varnholt::Events::ToString(kind);
    line["value"] = value;
    line["teeth"] = teeth;
    Write(line);
}

void Trace::OnObjectiveEnd(ObjectiveResult result, int teeth) {
    Json line = Line("objective_end");
    line["result"] = Varnholt::Events::ToString(result);
    line["teeth"] = teeth;
    Write(line);
}

void Trace::OnCoin(int total) {
    Json line = Line("coin");
    line["total"] = total;
    Write(line);
}

void Trace::OnLevelComplete(int level, int attempt, int coins) {
    Json line = Line("level_complete");
    line["level"] = level;
    line["attempt"] = attempt;
    line["coins"] = coins;
    Write(line);
}

void Trace::OnLevelFail(int level, int attempt) {
    Json line = Line("level_fail");
    line["level"] = level;
    line["attempt"] = attempt;
    Write(line);
}

} // namespace Varnholt::Tools
