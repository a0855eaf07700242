/*
 * Solves the levels found by the validator and prints one table per level, with optional path
 * records. Run takes both the level list and the rules from a single validator, so every level is
 * solved under the rules of the content it came from. Each level is converted, solved, printed
 * and, when a folder is given, saved before the next one starts.
 */
#include "Varnholt/Tools/SolveCommand.hpp"

#include "Varnholt/Tools/PathRecording.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include <fmt/format.h>

namespace Varnholt::Tools {

namespace {

std::string Count(const std::optional<int>& count) {
    return count ? std::to_string(*count) : "-";
}

void PrintLevel(int number, const SolverLevel& level, const Solver& solver, std::ostream& out) {
    out << fmt::format("level {}\n", number);
    out << fmt::format("  {:<24} {:>9} {:>5} {:>5} {:>6}\n", "", "cost", "best", "worst", "margin");
    for (const SolverLevel::Event& event : level.events) {
        if (event.row) {
            continue;
        }
        const auto& checkpoint = level.checkpoints[static_cast<std::size_t>(event.index)];
        const auto& bounds = solver.CheckpointBounds()[static_cast<std::size_t>(event.index)];
        std::string cost = "-";
        std::string margin = "-";
        if (!checkpoint.finish) {
            cost = checkpoint.minCost == checkpoint.maxCost
                       ? std::to_string(checkpoint.minCost)
                       : fmt::format("{}-{}", checkpoint.minCost, checkpoint.maxCost);
            // Measured against the dearest draw: with a cost of 3-5 and a best of 12 the margin is
            // 7. An objective needs a count above its cost, so a margin of 0 means even the best
            // arrival cannot pay that draw.
            margin = bounds.best ? std::to_string(*bounds.best - checkpoint.maxCost) : "-";
        }
        out << fmt::format("  {:<24} {:>9} {:>5} {:>5} {:>6}\n", checkpoint.object->Name(), cost,
                           Count(bounds.best), Count(bounds.worst), margin);
        if (checkpoint.finish) {
            break;
        }
    }
    for (int gate : solver.UntakenGates()) {
        out << fmt::format("  no path takes the gate \"{}\"\n",
                           level.gates[static_cast<std::size_t>(gate)].object->Name());
    }
}

} // namespace

bool SolveCommand::Run(std::ostream& out, std::optional<int> only, const std::filesystem::path& paths) {
    Validator validator(_content);
    validator.Run();
    const auto& levels = validator.Levels();
    if (levels.empty()) {
        out << "no level to solve in " << _content.string() << " (see --validate)\n";
        return false;
    }
    // Level numbers start at 1, so with four levels 0 and 5 are both refused before anything is
    // solved.
    if (only && (*only < 1 || *only > static_cast<int>(levels.size()))) {
        out << fmt::format("there is no level {}: the game lists {}\n", *only, levels.size());
        return false;
    }
    for (int number = 1; number <= static_cast<int>(levels.size()); ++number) {
        if (only && number != *only) {
            continue;
        }
        const SolverLevel level =
            SolverLevel::From(*levels[static_cast<std::size_t>(number - 1)], validator.Rules());
        // The solver keeps references to the level and the rules, so both must outlive it.
        const Solver solver(level, validator.Rules());
        PrintLevel(number, level, solver, out);
        if (paths.empty()) {
            continue;
        }
        // An existing folder is fine; a folder that cannot be made throws.
        std::filesystem::create_directories(paths);
        for (const auto& [name, path] :
             {std::pair{"best", solver.BestPath()}, std::pair{"worst", solver.WorstPath()}}) {
            PathRecording::Make(_content, number, path.waypoints, validator.Rules())
                .Save(paths / fmt::format("Level {} {}.record", number, name));
        }
    }
    return true;
}

} // namespace Varnholt::Tools
