// How a headless run ended: all asked-for level endings played, a level stuck (no ending within the
// stuck time), or content that could not be loaded; with every level's outcome and the simulated time.
#pragma once

#include "LevelOutcome.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace VarnholtApp {

struct RunResult {
    enum class Status { Finished, Stuck, ContentFailed };

    Status status = Status::Finished;
    std::string message; // what went wrong, for Stuck and ContentFailed
    int stuckLevel = 0;
    std::vector<LevelOutcome> outcomes;
    std::uint64_t frames = 0;
    double simulatedSeconds = 0;
};

} // namespace VarnholtApp
