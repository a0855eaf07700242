/*
 * Turns each reported call into one line of JSON text, keeps that text in a ring of fixed size
 * and, while a file is open, appends it there too. Recording formats into a single reused buffer,
 * copies the result into the ring and only then writes the file, so a failing disk doesn't cost
 * the copy in memory. Reading back goes the other way: a position counted from the oldest line is
 * mapped to its slot, and the text there is parsed into an event.
 */
#include "services/AnalyticsSink.hpp"

#include "core/Log.hpp"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace Kiln {
namespace {

// Text that JSON writes as it is: printable ASCII other than the quote and the backslash.
bool WrittenAsItIs(std::string_view text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be
    // negative. As 195 it fails the upper bound and goes to the JSON library. Empty text passes.
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\';
    });
}

} // namespace

AnalyticsSink::AnalyticsSink() : _text(KeptEvents * KeptLineBytes), _slots(KeptEvents) {}

// Delegates first, so the ring storage exists whether or not the file can be opened.
AnalyticsSink::AnalyticsSink(std::filesystem::path file) : AnalyticsSink() {
    _file = std::move(file);
    Open();
}

void AnalyticsSink::Open() {
    if (_file.has_parent_path()) {
        std::error_code ignored; // a folder that cannot be made shows as a file that cannot be opened
        std::filesystem::create_directories(_file.parent_path(), ignored);
    }
    _stream.open(_file, std::ios::out | std::ios::app | std::ios::binary);
    _writing = _stream.is_open();
    if (!_writing) {
        Log::Warning(fmt::format("Analytics file '{}' cannot be opened; analytics events are not written",
                                 _file.string()));
    }
}

void AnalyticsSink::Record(std::string_view service, std::string_view event,
                           std::initializer_list<AnalyticsField> fields) {
    FormatLine(service, event, fields);
    // A view into the reused buffer, good only until the next FormatLine clears it; Keep and Write
    // therefore finish with it before returning.
    const std::string_view line(_line.data(), _line.size());
    Keep(line);
    ++_recorded;
    if (_writing) {
        Write(line);
    }
}

// {"service":..., "event":..., then the fields}, with no spaces.
void AnalyticsSink::FormatLine(std::string_view service, std::string_view event,
                               std::initializer_list<AnalyticsField> fields) {
    const auto raw = [this](std::string_view text) { _line.append(text.data(), text.data() + text.size()); };
    // Clearing keeps the buffer's capacity, which lets later lines reuse it without allocating.
    _line.clear();
    raw("{\"service\":");
    AppendText(service);
    raw(",\"event\":");
    AppendText(event);
    for (const AnalyticsField& field : fields) {
        raw(",");
        AppendText(field.name);
        raw(":");
        if (const auto* text = std::get_if<std::string_view>(&field.value)) {
            AppendText(*text);
        } else if (const auto* number = std::get_if<long long>(&field.value)) {
            fmt::format_to(std::back_inserter(_line), "{}", *number);
        } else {
            raw(std::get<bool>(field.value) ? "true" : "false");
        }
    }
    raw("}");
}

void AnalyticsSink::AppendText(std::string_view text) {
    if (WrittenAsItIs(text)) {
        _line.push_back('"');
        _line.append(text.data(), text.data() + text.size());
        _line.push_back('"');
        return;
    }
    // Escapes, and bad UTF-8 replaced instead of throwing (a stray byte in an argument must not stop the
    // game), are the JSON library's: such text is rare, and may allocate.
    const std::string quoted = nlohmann::ordered_json(std::string(text))
                                   .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    _line.append(quoted.data(), quoted.data() + quoted.size());
}

void AnalyticsSink::Keep(std::string_view line) {
    std::size_t slot = 0;
    if (_count < KeptEvents) {
        slot = (_first + _count) % KeptEvents;
        ++_count;
    } else {
        // With the ring full and _first at 0, the new line overwrites slot 0 and _first becomes 1,
        // so slot 1 is now the oldest and slot 0 the newest.
        slot = _first; // the oldest goes
        _first = (_first + 1) % KeptEvents;
    }
    Slot& kept = _slots[slot];
    // The length decides where KeptLine looks, so it is stored for long lines too: 160 bytes still
    // fit the slot, 161 go to the slot's own string.
    kept.length = line.size();
    if (line.size() <= KeptLineBytes) {
        std::copy(line.begin(), line.end(),
                  _text.begin() + static_cast<std::ptrdiff_t>(slot * KeptLineBytes));
        kept.longer.clear();
    } else {
        kept.longer.assign(line);
    }
}

// The index must be below KeptCount(). With _first at 1 in a full ring, index 511 gives 512 % 512,
// slot 0, the newest. The view points into the sink's storage, so copy it if it must outlast later
// Record calls.
std::string_view AnalyticsSink::KeptLine(std::size_t index) const {
    const std::size_t slot = (_first + index) % KeptEvents;
    const Slot& kept = _slots[slot];
    if (kept.length > KeptLineBytes) {
        return kept.longer;
    }
    return {_text.data() + slot * KeptLineBytes, kept.length};
}

std::vector<AnalyticsEvent> AnalyticsSink::Events() const {
    std::vector<AnalyticsEvent> events;
    events.reserve(_count);
    for (std::size_t i = 0; i < _count; ++i) {
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(KeptLine(i));
        AnalyticsEvent& event = events.emplace_back();
        event.service = line["service"].get<std::string>();
        event.event = line["event"].get<std::string>();
        // Once the two leading keys are gone, what remains is the arguments, still in the order
        // they were reported.
        line.erase("service");
        line.erase("event");
        event.fields = std::move(line);
    }
    return events;
}

void AnalyticsSink::Write(std::string_view line) {
    _stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    _stream.put('\n');
    _stream.flush();
    // Checked after the flush, because a write may only reach the buffer and fail when it is
    // pushed out. Clearing _writing keeps the warning to one, as Record then skips this method.
    if (!_stream) {
        _writing = false;
        Log::Warning(
            fmt::format("Analytics file '{}' cannot be written; further analytics events are not written",
                        _file.string()));
    }
}

} // namespace Kiln
