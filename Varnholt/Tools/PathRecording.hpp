// A solver's path as a record that --replay plays: PathFollower steers one level of the game headless
// (on a throwaway store whose "level" is that level, with the level check's seed), and the input it
// gave is kept, with the header a replay needs.
#pragma once

#include "Varnholt/Tools/Recording.hpp"
#include "Varnholt/Tools/RunResult.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include <filesystem>
#include <vector>

namespace Varnholt::Tools {

class PathRecording {
public:
    // The teeth the run brought to each objective and to the finish, in the order met.
    struct Counts {
        RunResult result;
        std::vector<int> arriving;
    };

    // `played`, when given, receives what the run brought where.
    static Recording Make(const std::filesystem::path& content, int level,
                          const std::vector<Solver::Waypoint>& path, const ValidationRules& rules,
                          Counts* played = nullptr);
    // Plays a record headless and gathers what it brought where.
    static Counts Replay(const Recording& recording);
};

} // namespace Varnholt::Tools
