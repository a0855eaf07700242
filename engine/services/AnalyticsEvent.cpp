/*
 * Flattens an event into one JSON object, with service and event placed ahead of the argument
 * fields.
 */
#include "services/AnalyticsEvent.hpp"

namespace Kiln {

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    return line;
}

} // namespace Kiln
