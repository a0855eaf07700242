/*
 * Turns the gates in sight into rows and each row into lanes to choose from. Rows groups the gates
 * along z, RowAround and NextRow select a row by the runner's position, Options lists its lanes
 * with the teeth each leaves, and Pick takes one to suit the bot's kind. Nothing is kept between
 * calls, so the result depends on the arguments alone.
 */
#include "Varnholt/Tools/LanePlanner.hpp"

#include "Varnholt/Gameplay/CountAfterGate.hpp"

#include <algorithm>
#include <cmath>

namespace Varnholt::Tools {

using Varnholt::Definitions::MultiplierType;

int LanePlanner::TeethAfter(MultiplierType type, int value, int teeth) {
    // A count below zero asks the stack to lose every tooth.
    return std::max(Gameplay::CountAfterGate(type, value, teeth), 0);
}

// Merges gates whose z ranges overlap or touch. Gates at 10 to 12, 11 to 14 and 20 to 21 give two
// rows, 10 to 14 and 20 to 21. Sorting by minZ comes first because each gate is compared only with
// the last row.
std::vector<LanePlanner::Row> LanePlanner::Rows(const std::vector<BotSight::Gate>& gates) {
    std::vector<BotSight::Gate> sorted = gates;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.minZ < b.minZ; });
    std::vector<Row> rows;
    for (const BotSight::Gate& gate : sorted) {
        if (rows.empty() || gate.minZ > rows.back().maxZ) {
            rows.push_back({gate.minZ, gate.maxZ, {}});
        }
        Row& row = rows.back();
        // A later gate may end before an earlier one, so the row keeps the larger end.
        row.maxZ = std::max(row.maxZ, gate.maxZ);
        row.gates.push_back(gate);
    }
    return rows;
}

const LanePlanner::Row* LanePlanner::RowAround(const std::vector<Row>& rows, float runnerMinZ,
                                               float runnerMaxZ) {
    for (const Row& row : rows) {
        // Both ends are inclusive: a row that just touches the runner's range is already around
        // it.
        if (row.minZ <= runnerMaxZ && row.maxZ >= runnerMinZ) {
            return &row;
        }
    }
    return nullptr;
}

// Relies on the rising order that Rows gives, so the first match is the nearest. A row starting
// exactly at runnerMaxZ belongs to RowAround instead.
const LanePlanner::Row* LanePlanner::NextRow(const std::vector<Row>& rows, float runnerMaxZ) {
    for (const Row& row : rows) {
        if (row.minZ > runnerMaxZ) {
            return &row;
        }
    }
    return nullptr;
}

std::vector<LaneOption> LanePlanner::Options(const Row& row, const BotSight& sight) {
    std::vector<LaneOption> options;
    for (const BotSight::Gate& gate : row.gates) {
        // Aims at the gate's middle as far as the corridor allows: a gate from 2 to 6 with a
        // corridor of 3 has its middle at 4, so the aim is 3.
        const float centre = std::clamp((gate.minX + gate.maxX) * 0.5f, -sight.corridor, sight.corridor);
        // A gate 4 wide and a runner half width of 0.5 leave a slack of 1.5. A gate narrower than
        // the runner gives 0, never a negative slack.
        const float slack = std::max(0.0f, (gate.maxX - gate.minX) * 0.5f - sight.runnerHalfWidth);
        options.push_back({centre, TeethAfter(gate.type, gate.value, sight.teeth), slack});
    }
    // Passing between the gates leaves the count unchanged, and its slack of 0 tells the caller to
    // hold the aim exactly.
    if (const auto free = FreeLane(row, sight)) {
        options.push_back({*free, sight.teeth, 0.0f});
    }
    return options;
}

// The point of the corridor nearest the runner from which the runner touches no gate of the row.
std::optional<float> LanePlanner::FreeLane(const Row& row, const BotSight& sight) {
    const float reach = sight.runnerHalfWidth + PassMargin;
    // The nearest free point is either the runner's own place or the edge of a blocked stretch, so
    // these few candidates suffice. For a gate from -1 to 1, a reach of 0.6 and a runner at 0.2,
    // its own place is blocked, and 1.6 wins over -1.6 as the nearer edge.
    std::vector<float> candidates{-sight.corridor, sight.corridor,
                                  std::clamp(sight.runnerX, -sight.corridor, sight.corridor)};
    for (const BotSight::Gate& gate : row.gates) {
        candidates.push_back(gate.minX - reach);
        candidates.push_back(gate.maxX + reach);
    }
    std::optional<float> best;
    for (float x : candidates) {
        if (std::abs(x) > sight.corridor) {
            continue;
        }
        const bool touches = std::any_of(row.gates.begin(), row.gates.end(), [&](const BotSight::Gate& gate) {
            // Strict comparisons let a point exactly one reach from a gate count as free;
            // otherwise the edge candidates would rule themselves out.
            return x + reach > gate.minX && x - reach < gate.maxX;
        });
        if (!touches && (!best || std::abs(x - sight.runnerX) < std::abs(*best - sight.runnerX))) {
            best = x;
        }
    }
    return best;
}

// Careful takes the most teeth and any other kind but Idle the fewest, with ties going to the lane
// nearest the runner. With 30, 45 and 45 teeth at x -2, 0 and 2 and the runner at 1.5, careful
// picks x 2.
std::optional<LaneOption> LanePlanner::Pick(const std::vector<LaneOption>& options, BotKind kind,
                                            float runnerX) {
    if (kind == BotKind::Idle || options.empty()) {
        return std::nullopt;
    }
    const LaneOption* best = nullptr;
    for (const LaneOption& option : options) {
        const bool better =
            !best || (kind == BotKind::Careful ? option.teeth > best->teeth : option.teeth < best->teeth);
        // Testing best first keeps the first option, when nothing is chosen yet, from reading
        // through a null pointer.
        const bool tie = best && option.teeth == best->teeth;
        if (better || (tie && std::abs(option.x - runnerX) < std::abs(best->x - runnerX))) {
            best = &option;
        }
    }
    return *best;
}

} // namespace Varnholt::Tools
