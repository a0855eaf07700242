// Services: the game's analytics and attribution services, done locally.
//
// GeneralAnalytics, EventAnalytics and Attribution report their calls to one AnalyticsSink, which keeps
// the most recent of them in call order in memory (so that tests can assert order and arguments, and a
// debug page can show them) and appends each as one JSON line to a file in the data directory, flushed at
// once, so that a crash loses nothing already reported. Only the last KeptEvents stay in memory: a game
// reports a few events a level, and a long session must not grow by them; the file has them all. Analytics
// must never stop the game: a file that cannot be opened or written gives one warning and the events stay in
// memory only. A sink made without a file keeps them in memory only, silently.
//
// A level's events are reported in the middle of play (the level-completed frame among them), so recording
// one allocates nothing: its line is formatted into a buffer the sink reuses and kept as text in storage
// made once, KeptEvents slots of KeptLineBytes (a longer line takes its own storage). Events() reads the
// kept lines back as events; it is for tests and debug pages, not for play.
#pragma once

#include "services/AnalyticsEvent.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Kiln {

// One argument of a reported call: its name and its text, whole number or flag. Made through the named
// functions, so that no literal or pointer turns into a flag by conversion.
struct AnalyticsField {
    static AnalyticsField Text(std::string_view name, std::string_view text) { return {name, text}; }
    static AnalyticsField Number(std::string_view name, long long number) { return {name, number}; }
    static AnalyticsField Flag(std::string_view name, bool flag) { return {name, flag}; }

    std::string_view name;
    std::variant<std::string_view, long long, bool> value;
};

class AnalyticsSink {
public:
    static constexpr std::size_t KeptEvents = 512;
    static constexpr std::size_t KeptLineBytes = 160;

    AnalyticsSink();
    explicit AnalyticsSink(std::filesystem::path file); // appends; creates missing parent folders
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // The fields in argument order.
    void Record(std::string_view service, std::string_view event,
                std::initializer_list<AnalyticsField> fields = {});

    // The most recent events (at most KeptEvents), oldest first, read back from their kept lines.
    std::vector<AnalyticsEvent> Events() const;
    // The same as their JSON lines, without reading them back: KeptCount() of them, 0 the oldest.
    std::size_t KeptCount() const { return _count; }
    std::string_view KeptLine(std::size_t index) const;
    // How many events were recorded in all; the first of Events() is number Recorded() - Events().size().
    std::uint64_t Recorded() const { return _recorded; }
    const std::filesystem::path& File() const { return _file; }
    bool IsWriting() const { return _writing; } // false once the file failed (or without a file)

private:
    struct Slot {
        std::size_t length = 0;
        std::string longer; // a line longer than KeptLineBytes; empty otherwise
    };

    void Open();
    void FormatLine(std::string_view service, std::string_view event,
                    std::initializer_list<AnalyticsField> fields);
    void AppendText(std::string_view text);
    void Keep(std::string_view line);
    void Write(std::string_view line);

    std::filesystem::path _file;
    std::ofstream _stream;
    bool _writing = false;
    fmt::memory_buffer _line;
    std::vector<char> _text;  // KeptEvents slots of KeptLineBytes
    std::vector<Slot> _slots; // a ring: the oldest at _first
    std::size_t _first = 0;
    std::size_t _count = 0;
    std::uint64_t _recorded = 0;
};

} // namespace Kiln
