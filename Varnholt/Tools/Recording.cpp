/*
 * Turns a run's record into text and back, and saves and loads it as a file. ToText writes one
 * JSON header line and then the input timeline's own text; Parse cuts at the first newline, gives
 * the front to ParseHeader and the rest to the timeline parser. Fail and the small readers around
 * it turn each refused header value into a RecordingError that names its line, and Load puts the
 * file's name in front.
 */
#include "Varnholt/Tools/Recording.hpp"

#include "Varnholt/Tools/RecordingError.hpp"

#include "core/JsonText.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace Varnholt::Tools {

namespace {

using Json = nlohmann::ordered_json;
// Doubles as the mark of a record file: its value is the format version, and a header without it
// is refused.
constexpr const char* FormatKey = "varnholt_record";

[[noreturn]] void Fail(int line, const std::string& reason) {
    throw RecordingError(fmt::format("line {}: {}", line, reason));
}

// The type is tested first, so 3.0 and "3" are refused before the range matters. The range comes
// before get, which would narrow the number: 4294967297 would come back as 1 in a 32-bit int.
int ReadInt(const Json& value, const std::string& what, int min = std::numeric_limits<int>::min()) {
    constexpr int Max = std::numeric_limits<int>::max();
    if (!value.is_number_integer() || value < min || value > Max) {
        Fail(1, min == std::numeric_limits<int>::min()
                    ? what + " must be a whole number"
                    : fmt::format("{} must be a whole number from {} to {}, got {}", what, min, Max,
                                  value.dump()));
    }
    return value.get<int>();
}

// A key that is present with the value null is returned like the others; only a missing key fails.
// The reference points into `object` and must not outlive it.
const Json& Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail(1, fmt::format("the header has no \"{}\"", key));
    }
    return *found;
}

void ReadOptions(const Json& options, Recording::Header& header) {
    if (!options.is_object()) {
        Fail(1, "\"options\" must be an object");
    }
    // As on the command line: a run plays at least one level ending, from level 1 on.
    header.levels = ReadInt(Member(options, "levels"), "\"levels\"", 1);
    const Json& bot = Member(options, "bot");
    const auto kind = bot.is_string() ? ParseBotKind(bot.get<std::string>()) : std::nullopt;
    if (!kind) {
        Fail(1, "\"bot\" must be careful, careless or idle");
    }
    header.bot = *kind;
    const Json& level = Member(options, "level");
    // Null means that no single level was asked for, so header.level stays empty. The key itself
    // must still be there.
    if (!level.is_null()) {
        header.level = ReadInt(level, "\"level\"", 1);
    }
    const Json& content = Member(options, "content");
    if (!content.is_string()) {
        Fail(1, "\"content\" must be a string");
    }
    header.content = content.get<std::string>();
}

} // namespace

std::string Recording::ToText() const {
    Json first;
    first[FormatKey] = FormatVersion;
    first["seed"] = header.seed;
    Json options;
    options["levels"] = header.levels;
    options["bot"] = BotKindName(header.bot);
    options["level"] = header.level ? Json(*header.level) : Json(nullptr);
    options["content"] = header.content;
    first["options"] = options;
    // Starts as an object because a default Json is null: an empty store would be written as null,
    // which ParseHeader refuses.
    Json store = Json::object();
    for (const auto& [key, value] : header.store) {
        store[key] = value;
    }
    first["store"] = store;
    // dump without an indent gives a single line and escapes newlines inside strings, so the first
    // newline of the text is the end of the header.
    return first.dump() + "\n" + input.ToText();
}

Recording::Header Recording::ParseHeader(std::string_view line) {
    Json json;
    try {
        json = Kiln::JsonText::Parse<Json>(line);
    } catch (const Kiln::JsonText::Error& error) { // syntax errors, and numbers too large for a double
        Fail(1, fmt::format("the header is not valid JSON at column {}: {}", error.Column(), error.Reason()));
    }
    if (!json.is_object() || !json.contains(FormatKey)) {
        Fail(1, "not a varnholt record (the header has no \"varnholt_record\")");
    }
    // Tested before the other members, so a record of another format is refused for its version
    // and not for a key it lacks.
    if (json[FormatKey] != FormatVersion) {
        Fail(1, fmt::format("record format {} is not known (this program reads {})", json[FormatKey].dump(),
                            FormatVersion));
    }
    Header header;
    const Json& seed = Member(json, "seed");
    // The parser stores whole numbers from 0 up as unsigned, so the full 64-bit range is kept
    // exactly; a negative or fractional seed fails here.
    if (!seed.is_number_unsigned()) {
        Fail(1, "\"seed\" must be a whole number of at least 0");
    }
    header.seed = seed.get<std::uint64_t>();
    ReadOptions(Member(json, "options"), header);
    const Json& store = Member(json, "store");
    if (!store.is_object()) {
        Fail(1, "\"store\" must be an object");
    }
    for (const auto& [key, value] : store.items()) {
        header.store.emplace_back(key, ReadInt(value, "store value \"" + key + "\""));
    }
    return header;
}

Recording Recording::Parse(std::string_view text) {
    const auto end = text.find('\n');
    Recording recording;
    recording.header = ParseHeader(text.substr(0, end));
    // Without a newline there is no input, and end + 1 would wrap round to 0 and hand the header
    // to the timeline parser.
    if (end == std::string_view::npos) {
        return recording;
    }
    try {
        recording.input = Kiln::InputTimeline::Parse(text.substr(end + 1));
    } catch (const Kiln::InputTimelineError& error) {
        // The timeline counts its lines from the one after the header.
        const std::string what = error.what();
        const auto reason = what.find(": ");
        Fail(error.Line() + 1, reason == std::string::npos ? what : what.substr(reason + 2));
    }
    return recording;
}

void Recording::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    out << ToText();
    // Closing first flushes the buffer, so the one test below catches a failed open, a failed
    // write and a failed flush.
    out.close();
    if (!out) {
        throw RecordingError(fmt::format("cannot write the record file {}", file.string()));
    }
}

Recording Recording::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw RecordingError(fmt::format("cannot read the record file {}", file.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return Parse(text.str());
    } catch (const RecordingError& error) {
        throw RecordingError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

} // namespace Varnholt::Tools
