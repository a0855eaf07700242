#include "services/AnalyticsSink.hpp"

#include "core/Log.hpp"

#include <system_error>

namespace Kiln {

AnalyticsSink::AnalyticsSink(std::filesystem::path file) : _file(std::move(file)) {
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

void AnalyticsSink::Record(std::string_view service, std::string_view event, nlohmann::ordered_json fields) {
    if (_events.size() == KeptEvents) {
        _events.pop_front();
    }
    _events.push_back({std::string(service), std::string(event), std::move(fields)});
    ++_recorded;
    if (_writing) {
        Write(_events.back());
    }
}

void AnalyticsSink::Write(const AnalyticsEvent& event) {
    // Replacing bad UTF-8 instead of throwing: a stray byte in an argument must not stop the game.
    _stream << event.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    _stream.flush();
    if (!_stream) {
        _writing = false;
        Log::Warning(
            fmt::format("Analytics file '{}' cannot be written; further analytics events are not written",
                        _file.string()));
    }
}

} // namespace Kiln
