// Services: the game's analytics and attribution services, done locally.
//
// GeneralAnalytics, EventAnalytics and Attribution report their calls to one AnalyticsSink, which keeps
// them in call order in memory (so that tests can assert order and arguments) and appends each as one
// JSON line to a file in the data directory, flushed at once, so that a crash loses nothing already
// reported. Analytics must never stop the game: a file that cannot be opened or written gives one warning
// and the events stay in memory only. A sink made without a file keeps them in memory only, silently.
#pragma once

#include "services/AnalyticsEvent.hpp"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace Kiln {

class AnalyticsSink {
public:
    AnalyticsSink() = default;
    explicit AnalyticsSink(std::filesystem::path file); // appends; creates missing parent folders
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    void Record(std::string_view service, std::string_view event,
                nlohmann::ordered_json fields = nlohmann::ordered_json::object());

    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    const std::filesystem::path& File() const { return _file; }
    bool IsWriting() const { return _writing; } // false once the file failed (or without a file)

private:
    void Open();
    void Write(const AnalyticsEvent& event);

    std::filesystem::path _file;
    std::ofstream _stream;
    bool _writing = false;
    std::vector<AnalyticsEvent> _events;
};

} // namespace Kiln
