// The event analytics service: game start, and level start, complete and fail, each level event with the
// level's name and the attempt number.
#pragma once

#include "services/AnalyticsSink.hpp"

#include <string>
#include <string_view>

namespace Kiln {

class EventAnalytics {
public:
    explicit EventAnalytics(AnalyticsSink& sink) : _sink(sink) {}

    // "level_" and the number with at least two digits: 3 gives "level_03", 123 gives "level_123".
    static std::string LevelName(int level);

    void GameStart();
    void LevelStart(std::string_view levelName, int attempt);
    void LevelComplete(std::string_view levelName, int attempt);
    void LevelFail(std::string_view levelName, int attempt);

private:
    void RecordLevel(std::string_view event, std::string_view levelName, int attempt);

    AnalyticsSink& _sink;
};

} // namespace Kiln
