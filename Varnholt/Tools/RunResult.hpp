// How a headless run ended: all asked-for level endings played, a level stuck (no ending within the
// stuck time), or content that could not be loaded; with every level's outcome and the simulated time,
// and, when asked, how long its steady part took.
#pragma once

#include "Varnholt/Play/LevelOutcome.hpp"
#include "Varnholt/Tools/SteadyTiming.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Tools {

struct RunResult {
    enum class Status { Finished, Stuck, ContentFailed };

    Status status = Status::Finished;
    std::string message; // what went wrong, for Stuck and ContentFailed
    int stuckLevel = 0;
    std::vector<Play::LevelOutcome> outcomes;
    std::uint64_t frames = 0;
    double simulatedSeconds = 0;
    // Asked for with RunSettings::timing, and measurable here: the steady part of the run (see SteadyTiming).
    std::optional<SteadyTiming> timing;
};

} // namespace Varnholt::Tools
