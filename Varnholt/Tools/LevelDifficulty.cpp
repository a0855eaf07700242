/*
 * Computes margin fractions and keeps the smallest one of a level.
 */
#include "Varnholt/Tools/LevelDifficulty.hpp"

#include <algorithm>

namespace Varnholt::Tools {

// A most of 50 and a cost of 40 give 10 / 50 = 0.2; the cast keeps the division from being cut to
// 0.
double MarginFraction(int most, int cost) {
    return static_cast<double>(most - cost) / std::max(most, 1);
}

std::optional<double> LevelDifficulty(const SolverLevel& level, const Solver& solver) {
    std::optional<double> tightest;
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        const SolverLevel::Checkpoint& checkpoint = level.checkpoints[i];
        if (checkpoint.finish) {
            continue;
        }
        const std::optional<int> best = solver.CheckpointBounds()[i].best;
        // One unreachable objective voids the whole result, whatever margins came before.
        if (!best || *best <= 0) {
            return std::nullopt;
        }
        const double fraction = MarginFraction(*best, checkpoint.maxCost);
        tightest = tightest ? std::min(*tightest, fraction) : fraction;
    }
    return tightest;
}

} // namespace Varnholt::Tools
