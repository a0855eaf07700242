// How a headless run ended: all asked-for level endings played, a level stuck (no ending within the
// stuck time), or content that could not be loaded; with the number of level endings, the first level
// outcomes (a run of thousands of levels does not grow by them), the simulated time, and, when asked,
// how long its steady part took.
#pragma once

#include "Varnholt/Play/LevelOutcome.hpp"
#include "Varnholt/Tools/SteadyTiming.hpp"

#include <cstddef>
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
    static constexpr std::size_t KeptOutcomes = 100;
    int endings = 0;
    std::vector<Play::LevelOutcome> outcomes; // the first KeptOutcomes of them, in order
    std::uint64_t frames = 0;
    double simulatedSeconds = 0;
    // Asked for with RunSettings::timing, and measurable here: the steady part of the run (see SteadyTiming).
    std::optional<SteadyTiming> timing;
};

} // namespace Varnholt::Tools
