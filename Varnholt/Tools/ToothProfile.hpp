// The tooth count along the track in one play of one level: the level check's run (a throwaway store
// whose "level" is that level, the level check's game seed) steered by a bot or by a solver's path, with
// the runner's track position and tooth count kept every time the count changes, up to the level's
// first ending. The count is read before each frame, so a change is placed where the runner is at the
// frame after it (a frame's travel late at most).
#pragma once

#include "Varnholt/Tools/BotKind.hpp"
#include "Varnholt/Tools/RunResult.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include <filesystem>
#include <vector>

namespace Varnholt::Tools {

struct ToothProfile {
    struct Sample {
        float z = 0; // the runner's centre along the track
        int teeth = 0;
    };

    std::vector<Sample> samples; // the first when the runner appears, then one at every change
    RunResult result;
    bool completed = false;

    static ToothProfile OfBot(const std::filesystem::path& content, int level, BotKind bot);
    static ToothProfile OfPath(const std::filesystem::path& content, int level,
                               const std::vector<Solver::Waypoint>& path, const ValidationRules& rules);
};

} // namespace Varnholt::Tools
