#include "Varnholt/Support/ShippedContent.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/PathRecording.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace Varnholt::Tools {
namespace {

using VarnholtTesting::ShippedContent;

// The content loaded as the validator loads it, with one level ready to solve.
struct Solved {
    Solved(const std::filesystem::path& content, int number) : validator(content) {
        Kiln::Log::SetQuiet(true);
        validator.Run();
        level = SolverLevel::From(*validator.Levels().at(static_cast<std::size_t>(number - 1)),
                                  validator.Rules());
    }
    Validator validator;
    SolverLevel level;
};

// What a played run brought to each checkpoint, against the solver's bounds at that checkpoint.
void ExpectWithinBounds(const Solved& solved, const Solver& solver, const std::vector<int>& arriving,
                        const std::string& what) {
    std::size_t k = 0;
    for (const SolverLevel::Event& event : solved.level.events) {
        if (event.row || k >= arriving.size()) {
            continue;
        }
        const auto& bounds = solver.CheckpointBounds()[static_cast<std::size_t>(event.index)];
        ASSERT_TRUE(bounds.best && bounds.worst) << what;
        EXPECT_LE(arriving[k], *bounds.best) << what << ", checkpoint " << k;
        EXPECT_GE(arriving[k], *bounds.worst) << what << ", checkpoint " << k;
        ++k;
    }
}

struct Case {
    std::filesystem::path content;
    int level;
};

// The best and worst paths, steered through the game and replayed from their records, bring exactly the
// counts the solver claimed to every checkpoint, and those are its extremes at the finish.
TEST(Solver, BestAndWorstPathsReplayToTheCountsClaimed) {
    const Case cases[] = {{VarnholtToolsTests::FixtureContentFolder(), 1},
                          {VarnholtToolsTests::FixtureContentFolder(), 2},
                          {ShippedContent(), 3}};
    for (const Case& c : cases) {
        const Solved solved(c.content, c.level);
        const Solver solver(solved.level, solved.validator.Rules());
        for (const bool best : {true, false}) {
            const Solver::Path path = best ? solver.BestPath() : solver.WorstPath();
            const std::string what = fmt::format("level {} {} path", c.level, best ? "best" : "worst");
            ASSERT_FALSE(path.counts.empty()) << what;
            const Recording record =
                PathRecording::Make(c.content, c.level, path.waypoints, solved.validator.Rules());
            const PathRecording::Counts replayed = PathRecording::Replay(record);
            EXPECT_EQ(replayed.arriving, path.counts) << what;
            if (path.finished) {
                const auto finish =
                    std::find_if(solved.level.checkpoints.begin(), solved.level.checkpoints.end(),
                                 [](const auto& checkpoint) { return checkpoint.finish; });
                const auto& bounds = solver.CheckpointBounds()[static_cast<std::size_t>(
                    finish - solved.level.checkpoints.begin())];
                EXPECT_EQ(path.counts.back(), best ? bounds.best : bounds.worst) << what;
            }
        }
    }
}

// A search over finger inputs played through the real game: at every row the runner is steered to one
// x of a grid (each gate's centre, the corridor's middle and both walls) and held there through the row.
// Nothing it finds lies outside the solver's bounds, and it meets both of the finish's extremes.
void SearchLevel(int number) {
    const Solved solved(VarnholtToolsTests::FixtureContentFolder(), number);
    const ValidationRules& rules = solved.validator.Rules();
    const Solver solver(solved.level, rules);
    std::vector<std::vector<float>> grids;
    for (const SolverLevel::Row& row : solved.level.rows) {
        std::set<float> grid{-rules.ReachableX(), 0.0f, rules.ReachableX()};
        for (int g : row.gates) {
            const auto& gate = solved.level.gates[static_cast<std::size_t>(g)];
            grid.insert(0.5f * (gate.minX + gate.maxX));
        }
        grids.emplace_back(grid.begin(), grid.end());
    }
    ASSERT_FALSE(grids.empty());
    std::vector<std::size_t> pick(grids.size(), 0);
    std::set<int> finishes;
    for (;;) {
        std::vector<Solver::Waypoint> waypoints;
        for (std::size_t r = 0; r < grids.size(); ++r) {
            const auto& row = solved.level.rows[r];
            waypoints.push_back({grids[r][pick[r]], row.entryZ, row.exitZ, -1});
        }
        PathRecording::Counts played;
        PathRecording::Make(VarnholtToolsTests::FixtureContentFolder(), number, waypoints, rules, &played);
        ExpectWithinBounds(solved, solver, played.arriving, "a steered run");
        if (played.result.outcomes.size() == 1 && played.result.outcomes.front().finishTeeth) {
            finishes.insert(*played.result.outcomes.front().finishTeeth);
        }
        std::size_t r = 0;
        while (r < pick.size() && ++pick[r] == grids[r].size()) {
            pick[r++] = 0;
        }
        if (r == pick.size()) {
            break;
        }
    }
    const auto finish = std::find_if(solved.level.checkpoints.begin(), solved.level.checkpoints.end(),
                                     [](const auto& checkpoint) { return checkpoint.finish; });
    const auto& bounds =
        solver.CheckpointBounds()[static_cast<std::size_t>(finish - solved.level.checkpoints.begin())];
    ASSERT_FALSE(finishes.empty());
    EXPECT_EQ(*finishes.rbegin(), bounds.best);
    EXPECT_EQ(*finishes.begin(), bounds.worst);
}

TEST(Solver, NoSteeredRunBeatsTheBoundsAndTheBoundsAreMet) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(fmt::format("level {}", level));
        SearchLevel(level);
    }
}

// A gate beyond the corridor, out of the runner's reach, is taken by no path.
TEST(Solver, NamesTheGatesNoPathTakes) {
    const VarnholtToolsTests::FixtureCopy copy;
    copy.Edit("Templates/Level 1",
              [](nlohmann::json& level) { level["object"]["children"][1]["position"][0] = -6.0; });
    const Solved solved(copy.Folder(), 1);
    const Solver solver(solved.level, solved.validator.Rules());
    ASSERT_EQ(solver.UntakenGates().size(), 1u);
    EXPECT_EQ(solved.level.gates[static_cast<std::size_t>(solver.UntakenGates().front())].object->Name(),
              "Gate Minus");
}

} // namespace
} // namespace Varnholt::Tools
