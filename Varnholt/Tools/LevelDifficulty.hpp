// How hard a level is, from the solver: the tightest margin of its objectives (the most teeth any path
// brings there minus the cost, for a gift its highest draw) as a fraction of that most. 1 would be free,
// 0 cannot be won. A level whose objectives no path reaches, or that has none, has no difficulty.
#pragma once

#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"

#include <optional>

namespace Varnholt::Tools {

// One objective's margin: the most teeth that reach it minus its cost, as a fraction of that most (a
// most of 0 counts as 1, so an objective no one reaches reads as minus its cost).
double MarginFraction(int most, int cost);

std::optional<double> LevelDifficulty(const SolverLevel& level, const Solver& solver);

} // namespace Varnholt::Tools
