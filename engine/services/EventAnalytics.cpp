/*
 * Reports game and level events to the shared sink, with the level events going through one helper
 * so that they all carry the same two arguments in the same order.
 */
#include "services/EventAnalytics.hpp"

#include <fmt/format.h>

#include <cstdlib>

namespace Kiln {

// Widening before taking the absolute value keeps the lowest int valid, since its positive
// counterpart doesn't fit in an int.
std::string EventAnalytics::LevelName(int level) {
    // The sign goes before the padded digits ("level_-03"); levels below 1 do not occur in play.
    const long long magnitude = std::llabs(static_cast<long long>(level));
    return fmt::format("level_{}{:02}", level < 0 ? "-" : "", magnitude);
}

void EventAnalytics::GameStart() {
    _sink.Record("EventAnalytics", "GameStart");
}

void EventAnalytics::LevelStart(std::string_view levelName, int attempt) {
    RecordLevel("LevelStart", levelName, attempt);
}

void EventAnalytics::LevelComplete(std::string_view levelName, int attempt) {
    RecordLevel("LevelComplete", levelName, attempt);
}

void EventAnalytics::LevelFail(std::string_view levelName, int attempt) {
    RecordLevel("LevelFail", levelName, attempt);
}

// The level name is recorded exactly as given; callers wanting the padded form build it with
// LevelName first.
void EventAnalytics::RecordLevel(std::string_view event, std::string_view levelName, int attempt) {
    _sink.Record("EventAnalytics", event,
                 {AnalyticsField::Text("level", levelName), AnalyticsField::Number("attempt", attempt)});
}

} // namespace Kiln
