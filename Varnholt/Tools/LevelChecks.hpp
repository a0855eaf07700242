// The validator's checks of one level template: what the game needs to find in it (the Level at the
// root, a finish tagged "Finish" with a collider and a finish objective, objectives with a breakable
// object, a positive time and a trigger, gift boxes with a count range and a gift, gates with a trigger
// and a multiply operand of at most 1000, enumeration values in range), then its geometry
// (LevelGeometry), then what the solver finds: an objective that costs at least the most teeth any path
// brings it is an error, a gate no path takes a warning.
#pragma once

#include "Varnholt/Tools/ProblemReport.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include "scene/World.hpp"

#include <string_view>

namespace Varnholt::Tools {

class LevelChecks {
public:
    // `number`: the level's place in the game manager's list, from 1.
    LevelChecks(const Kiln::SceneObject& level, int number, const ValidationRules& rules,
                ProblemReport& report)
        : _level(level), _number(number), _rules(rules), _report(report) {}

    void Run();

    // A finish is an object tagged "Finish" with a collider (the game manager places the level by it) and
    // a FinishObjective (which completes the level). The level check says the same of a level without.
    static constexpr std::string_view NoFinish =
        "no finish (an object tagged \"Finish\" with a collider and a FinishObjective): the level cannot "
        "start and can never be completed";
    static bool HasFinish(const Kiln::SceneObject& level);

private:
    void CheckFinish();
    void CheckObjectives();
    void CheckGiftboxes();
    void CheckGates();
    void CheckBreakables();
    void CheckSolvable();

    const Kiln::SceneObject& _level;
    int _number;
    const ValidationRules& _rules;
    ProblemReport& _report;
};

} // namespace Varnholt::Tools
