// One reported analytics or attribution call: which service, which event, and its arguments by name.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Kiln {

struct AnalyticsEvent {
    std::string service;           // "GeneralAnalytics", "EventAnalytics", "Attribution"
    std::string event;             // the call: "Initialize", "LevelStart", ...
    nlohmann::ordered_json fields; // an object with the call's arguments, in argument order

    // The event as written to the file: {"service":..., "event":..., then the fields}.
    nlohmann::ordered_json ToJson() const;
};

} // namespace Kiln
