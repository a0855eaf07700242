// Services: the game's analytics and attribution services, done locally.
//
// GeneralAnalytics, EventAnalytics and Attribution report their calls to one AnalyticsSink, which keeps
// the most recent of them in call order in memory (so that tests can assert order and arguments, and a
// debug page can show them) and appends each as one JSON line to a file in the data directory, flushed at
// once, so that a crash loses nothing already reported. Only the last KeptEvents stay in memory: a game
// reports a few events a level, and a long session must not grow by them; the file has them all. Analytics
// must never stop the game: a file that cannot be opened or written gives one warning and the events stay in
// memory only. A sink made without a file keeps them in memory only, silently.
#pragma once

#include "services/AnalyticsEvent.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Kiln {

class AnalyticsSink {
public:
    static constexpr std::size_t KeptEvents = 512;

    AnalyticsSink() = default;
    explicit AnalyticsSink(std::filesystem::path file); // appends; creates missing parent folders
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    void Record(std::string_view service, std::string_view event,
                nlohmann::ordered_json fields = nlohmann::ordered_json::object());

    // The most recent events (at most KeptEvents), oldest first.
    const std::deque<AnalyticsEvent>& Events() const { return _events; }
    // How many events were recorded in all; the first of Events() is number Recorded() - Events().size().
    std::uint64_t Recorded() const { return _recorded; }
    const std::filesystem::path& File() const { return _file; }
    bool IsWriting() const { return _writing; } // false once the file failed (or without a file)

private:
    void Open();
    void Write(const AnalyticsEvent& event);

    std::filesystem::path _file;
    std::ofstream _stream;
    bool _writing = false;
    std::deque<AnalyticsEvent> _events;
    std::uint64_t _recorded = 0;
};

} // namespace Kiln
