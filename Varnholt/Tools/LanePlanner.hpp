// How a bot chooses its way through the gates. Gates are grouped into rows (gates whose depths overlap
// stand side by side); the runner takes at most one gate of a row, so the choice is made row by row:
// each gate of the nearest row ahead is an option, and so is passing beside them where the corridor
// leaves room. Every gate operation and every objective's cost is monotone in the tooth count, so the
// row-by-row choice of the most teeth also leaves the most teeth at the finish (and the fewest for the
// fewest): no look further ahead is needed.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"
#include "Varnholt/Tools/BotSight.hpp"
#include "Varnholt/Tools/LaneOption.hpp"

#include <optional>
#include <vector>

namespace Varnholt::Tools {

class LanePlanner {
public:
    struct Row {
        float minZ = 0;
        float maxZ = 0;
        std::vector<BotSight::Gate> gates;
    };

    // Room kept between the runner and a gate it passes beside.
    static constexpr float PassMargin = 0.15f;

    // The count after a gate, as the game reckons it: a subtraction leaves at least one tooth, a
    // division by zero changes nothing.
    static int TeethAfter(Varnholt::Definitions::MultiplierType type, int value, int teeth);

    // The rows of the gates, nearest first.
    static std::vector<Row> Rows(const std::vector<BotSight::Gate>& gates);
    // The row the runner is inside, if any.
    static const Row* RowAround(const std::vector<Row>& rows, float runnerMinZ, float runnerMaxZ);
    // The nearest row wholly ahead of the runner, if any.
    static const Row* NextRow(const std::vector<Row>& rows, float runnerMaxZ);

    // Every gate of the row, and a way beside them when there is room.
    static std::vector<LaneOption> Options(const Row& row, const BotSight& sight);
    // careful: the most teeth; careless: the fewest; ties go to the option nearest the runner. None for
    // an empty list (and for the idle bot, which does not steer).
    static std::optional<LaneOption> Pick(const std::vector<LaneOption>& options, BotKind kind,
                                          float runnerX);

private:
    static std::optional<float> FreeLane(const Row& row, const BotSight& sight);
};

} // namespace Varnholt::Tools
