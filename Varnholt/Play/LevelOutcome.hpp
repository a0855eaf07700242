// How one level ended: completed or failed, with the teeth that reached the finish (none when the level
// failed before it), the coin counter at the end and the simulated seconds from its start.
#pragma once

#include <optional>

namespace Varnholt::Play {

struct LevelOutcome {
    int level = 0;
    int attempt = 0;
    bool completed = false;
    std::optional<int> finishTeeth;
    int coins = 0;
    double seconds = 0;
};

} // namespace Varnholt::Play
