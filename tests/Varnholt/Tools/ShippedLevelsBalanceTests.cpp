// The shipped levels as a whole, through the exact solver: crowds that reach the hundreds and the full
// stack, and a difficulty curve (each level's tightest margin as a fraction of the best count brought
// there) that falls from generous early levels to a tenth to a quarter on the hardest, with rests
// between. The bots' side of the balance (the careful bot wins every level, the careless one loses at
// least half) is played in the content tests, which already play every level with both bots.
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Support/ShippedContent.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <optional>
#include <vector>

namespace Varnholt::Tools {
namespace {

// The shipped content: VARNHOLT_CONTENT when set, else the repository's content folder.
using VarnholtTesting::ShippedContent;

struct LevelBalance {
    int number = 0;
    int mostOnBestPath = 0;            // the largest count the best path brings to a checkpoint
    std::optional<double> tightest;    // smallest (best - largest cost) / best over the objectives
    bool everyObjectivePayable = true; // the best count there is above its largest cost
};

std::vector<LevelBalance> SolveShippedLevels() {
    Kiln::Log::SetQuiet(true);
    Validator validator(ShippedContent());
    validator.Run();
    std::vector<LevelBalance> levels;
    for (std::size_t i = 0; i < validator.Levels().size(); ++i) {
        const SolverLevel level = SolverLevel::From(*validator.Levels()[i], validator.Rules());
        const Solver solver(level, validator.Rules());
        LevelBalance balance;
        balance.number = static_cast<int>(i) + 1;
        const auto counts = solver.BestPath().counts;
        balance.mostOnBestPath = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
        for (std::size_t c = 0; c < level.checkpoints.size(); ++c) {
            const auto& checkpoint = level.checkpoints[c];
            const auto& best = solver.CheckpointBounds()[c].best;
            if (checkpoint.finish) {
                continue;
            }
            if (!best || *best <= checkpoint.maxCost) {
                balance.everyObjectivePayable = false;
                continue;
            }
            const double fraction = static_cast<double>(*best - checkpoint.maxCost) / *best;
            balance.tightest = std::min(balance.tightest.value_or(1.0), fraction);
        }
        levels.push_back(balance);
    }
    return levels;
}

double MeanTightest(const std::vector<LevelBalance>& levels, std::size_t from, std::size_t to) {
    double sum = 0;
    int n = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (levels[i].tightest) {
            sum += *levels[i].tightest;
            ++n;
        }
    }
    return n > 0 ? sum / n : 1.0;
}

TEST(ShippedLevels, CrowdsReachTheHundredsAndTheFullStack) {
    const auto levels = SolveShippedLevels();
    ASSERT_GE(levels.size(), 30u);
    int reach300 = 0;
    int reachFull = 0;
    for (const LevelBalance& level : levels) {
        EXPECT_TRUE(level.everyObjectivePayable) << "level " << level.number;
        reach300 += level.mostOnBestPath >= 300 ? 1 : 0;
        reachFull += level.mostOnBestPath >= Varnholt::Gameplay::Player::MaxToothCount ? 1 : 0;
    }
    EXPECT_GE(reach300, 3);
    EXPECT_GE(reachFull, 1);
}

// Rests: a level at least this much easier (in margin fraction) than the one before it.
constexpr double RestRise = 0.1;
constexpr double HardestLow = 0.10;
constexpr double HardestHigh = 0.25;

TEST(ShippedLevels, TheDifficultyCurveFallsWithRests) {
    const auto levels = SolveShippedLevels();
    ASSERT_GE(levels.size(), 30u);
    std::optional<double> previous;
    double hardest = 1.0;
    int rests = 0;
    for (const LevelBalance& level : levels) {
        if (!level.tightest) {
            continue; // no objective: nothing to be tight on
        }
        EXPECT_GE(*level.tightest, HardestLow) << "level " << level.number << " is too tight to be fair";
        hardest = std::min(hardest, *level.tightest);
        rests += previous && *level.tightest >= *previous + RestRise ? 1 : 0;
        previous = level.tightest;
    }
    EXPECT_LE(hardest, HardestHigh) << "the hardest level should leave at most a quarter to spare";
    EXPECT_GE(rests, 5);

    const std::size_t third = levels.size() / 3;
    const double early = MeanTightest(levels, 0, third);
    const double middle = MeanTightest(levels, third, 2 * third);
    const double late = MeanTightest(levels, 2 * third, levels.size());
    EXPECT_GT(early, middle);
    EXPECT_GT(middle, late);
    EXPECT_GE(early, 0.4) << "early levels are generous";
}

} // namespace
} // namespace Varnholt::Tools
