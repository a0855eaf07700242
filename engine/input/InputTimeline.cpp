/*
 * Keeps scripted input events in one list sorted by frame, and converts that list to and from JSON
 * lines. Both binary searches, the one that inserts and the one that finds a frame's events, rely
 * on that order. Reading text cuts it into lines, checks each one field by field and inserts the
 * result the same way as an event added from code, so written lines may come in any frame order.
 * The first bad line ends the read with an exception, and no partial timeline is returned.
 */
#include "input/InputTimeline.hpp"

#include "core/JsonText.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace Kiln {
namespace {

using Json = nlohmann::ordered_json;

// Two comparators are needed because std::lower_bound passes the entry first and std::upper_bound
// passes the frame first.
bool EarlierFrame(const TimedInputEvent& entry, std::uint64_t frame) {
    return entry.frame < frame;
}
bool LaterFrame(std::uint64_t frame, const TimedInputEvent& entry) {
    return frame < entry.frame;
}

// Whole-pixel coordinates are written as integers, so that hand-written and recorded lines look alike.
Json Coordinate(float value) {
    // The bound keeps the cast inside the 64-bit range and also turns infinity away. 540.0 is
    // written as 540, while 540.5 stays a fraction.
    if (std::trunc(value) == value && std::fabs(value) < 1e9f) {
        return static_cast<std::int64_t>(value);
    }
    return static_cast<double>(value);
}

std::string_view Trimmed(std::string_view line) {
    // Stripping '\r' lets text with Windows line endings read the same, and makes a line holding
    // only "\r" count as blank.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

Json ParseObject(std::string_view line, int lineNumber) {
    Json json;
    try {
        json = JsonText::Parse<Json>(line, lineNumber);
    } catch (const JsonText::Error& error) { // syntax errors, and numbers too large for a double
        throw InputTimelineError(
            lineNumber, fmt::format("not valid JSON at column {}: {}", error.Column(), error.Reason()));
    }
    if (!json.is_object()) {
        throw InputTimelineError(lineNumber, "expected a JSON object");
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "frame" && key != "kind" && key != "id" && key != "x" && key != "y") {
            throw InputTimelineError(lineNumber, fmt::format("unknown key '{}'", key));
        }
    }
    return json;
}

const Json& Required(const Json& json, const char* key, int lineNumber) {
    const auto found = json.find(key);
    if (found == json.end()) {
        throw InputTimelineError(lineNumber, fmt::format("missing '{}'", key));
    }
    return *found;
}

float ReadCoordinate(const Json& json, const char* key, int lineNumber) {
    const Json& value = Required(json, key, lineNumber);
    // A value of the wrong type becomes NaN, so the one test below refuses it along with numbers
    // out of range. That test must come before the cast, since converting a double beyond float's
    // range is undefined.
    const double number = value.is_number() ? value.get<double>() : std::nan("");
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
        throw InputTimelineError(lineNumber, fmt::format("'{}' must be a number that fits a float", key));
    }
    return static_cast<float>(number);
}

int ReadId(const Json& json, int lineNumber) {
    const auto found = json.find("id");
    if (found == json.end()) {
        return 0;
    }
    if (!found->is_number_integer() || *found < std::numeric_limits<int>::min() ||
        *found > std::numeric_limits<int>::max()) {
        throw InputTimelineError(lineNumber, "'id' must be a whole number");
    }
    return found->get<int>();
}

TimedInputEvent ReadLine(std::string_view line, int lineNumber) {
    const Json json = ParseObject(line, lineNumber);
    const Json& frame = Required(json, "frame", lineNumber);
    // The parser stores only whole numbers without a minus sign as unsigned, so -1 and 12.0 both
    // fail here.
    if (!frame.is_number_unsigned()) {
        throw InputTimelineError(lineNumber, "'frame' must be a whole number of at least 0");
    }
    const Json& kindName = Required(json, "kind", lineNumber);
    // The type is tested first because get<std::string>() on another type would throw the
    // library's own exception, without the line number.
    const auto kind = kindName.is_string() ? ParseInputEventKind(kindName.get<std::string>()) : std::nullopt;
    if (!kind) {
        throw InputTimelineError(lineNumber, fmt::format("unknown kind {}", kindName.dump()));
    }
    InputEvent event{*kind,
                     ReadId(json, lineNumber),
                     {ReadCoordinate(json, "x", lineNumber), ReadCoordinate(json, "y", lineNumber)}};
    return {frame.get<std::uint64_t>(), event};
}

} // namespace

void InputTimeline::Add(std::uint64_t frame, const InputEvent& event) {
    // Finds the first entry of a later frame: adding frame 5 to frames 3, 5, 5, 8 inserts before
    // the 8, behind both existing 5s.
    const auto at = std::upper_bound(_events.begin(), _events.end(), frame, LaterFrame);
    _events.insert(at, TimedInputEvent{frame, event});
}

void InputTimeline::Feed(std::uint64_t frame, Input& input) const {
    // For a frame without events this lands on a later entry or the end, and the loop queues
    // nothing.
    auto entry = std::lower_bound(_events.begin(), _events.end(), frame, EarlierFrame);
    for (; entry != _events.end() && entry->frame == frame; ++entry) {
        input.Queue(entry->event);
    }
}

std::string InputTimeline::ToText() const {
    std::string text;
    for (const TimedInputEvent& entry : _events) {
        Json line;
        // ordered_json keeps keys in the order they are assigned, so these statements fix the key
        // order of the text.
        line["frame"] = entry.frame;
        line["kind"] = InputEventKindName(entry.event.kind);
        line["id"] = entry.event.id;
        line["x"] = Coordinate(entry.event.position.x);
        line["y"] = Coordinate(entry.event.position.y);
        text += line.dump();
        text += '\n';
    }
    return text;
}

InputTimeline InputTimeline::Parse(std::string_view text) {
    InputTimeline timeline;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // Without the npos case, end + 1 would wrap to 0 on a last line with no newline, and the
        // loop would read that line forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before the blank test, so skipped lines still advance the number that errors
        // report.
        ++lineNumber;
        if (!line.empty()) {
            const TimedInputEvent entry = ReadLine(line, lineNumber);
            timeline.Add(entry.frame, entry.event);
        }
    }
    return timeline;
}

} // namespace Kiln
