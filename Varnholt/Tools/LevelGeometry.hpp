// The geometry of a level that the game cannot check while playing:
// - every counted objective and the finish span the corridor (±maxDistanceX), so the runner cannot
//   pass beside them;
// - gates that follow one another (rows of gates side by side count as one) stand at least
//   forward speed x the 0.25 s lockout apart, so the later one is not refused;
// - every objective and the finish stand past the gate row before them by more than that distance plus
//   a margin (a step and a frame), because a refused objective is never offered again and a refused
//   finish leaves the level without an end;
// - every trigger is deeper than forward speed x the physics step, so the runner cannot pass through it
//   between two steps.
// Distances are along the track (world z), measured between trigger entries (their near faces).
#pragma once

#include "Varnholt/Tools/ProblemReport.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include "core/Bounds.hpp"
#include "scene/World.hpp"

#include <string>
#include <vector>

namespace Kiln {
class Collider;
}

namespace Varnholt::Tools {

class LevelGeometry {
public:
    LevelGeometry(const Kiln::SceneObject& level, const ValidationRules& rules, ProblemReport& report)
        : _level(level), _rules(rules), _report(report) {}

    void Run();

    // Whether a collider of a level template takes part once the level is built: enabled, on an object
    // whose own and ancestors' flags are on up to the template's root.
    static bool TakesPart(const Kiln::Collider& collider, const Kiln::SceneObject& root);
    // The field a collider's extent is set by, for messages: "BoxCollider.size".
    static std::string ExtentField(const Kiln::Collider& collider);

private:
    struct Volume {
        const Kiln::SceneObject* object = nullptr;
        const Kiln::Collider* collider = nullptr;
        Kiln::Bounds bounds;
        float Entry() const { return bounds.Min().z; }
    };
    struct Row {
        float entry = 0; // the last entry of the row's gates
        float maxZ = 0;
        const Kiln::SceneObject* last = nullptr;
    };

    void Collect();
    void CheckSpans();
    void CheckGateSpacing();
    void CheckObjectiveDistances();
    void CheckTriggerDepths();
    const Row* RowBefore(float entry) const;

    const Kiln::SceneObject& _level;
    const ValidationRules& _rules;
    ProblemReport& _report;
    std::vector<Volume> _gates;
    std::vector<Volume> _objectives; // counted objectives and finishes
    std::vector<Volume> _triggers;
    std::vector<Row> _rows;
};

} // namespace Varnholt::Tools
