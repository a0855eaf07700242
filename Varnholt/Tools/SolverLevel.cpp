/*
 * Reduces a built level to the flat lists the solver reads. Gates are collected and grouped into
 * rows, objectives become checkpoints, and From then merges rows and checkpoints into one event
 * list ordered by z. Both collectors accept an object only through TakingPart and widen its box by
 * the runner's half size, so that the runner can be treated as a point. Rows refer to gates, and
 * events to rows or checkpoints, by index, so those vectors must keep their order once filled.
 */
#include "Varnholt/Tools/SolverLevel.hpp"

#include "Varnholt/Tools/LanePlanner.hpp"
#include "Varnholt/Tools/LevelGeometry.hpp"

#include "Varnholt/Gameplay/FinishObjective.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/GameObjective.hpp"
#include "Varnholt/Gameplay/Giftbox.hpp"
#include "Varnholt/Gameplay/Level.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "physics/Collider.hpp"

#include <algorithm>

namespace Varnholt::Tools {

namespace {

const Kiln::Collider* TakingPart(const Kiln::SceneObject& object, const Kiln::SceneObject& root) {
    const auto* collider = object.GetComponent<Kiln::Collider>();
    return collider && LevelGeometry::TakesPart(*collider, root) ? collider : nullptr;
}

// As the objective finds it at creation: the first breakable object below one of its children.
const Varnholt::Gameplay::Giftbox* GiftOf(const Varnholt::Gameplay::Objective& objective) {
    // The search ends at the first child with a breakable object below it. If that object is not a
    // Giftbox the result is null, later children are not tried, and the caller uses the
    // objective's own value.
    for (const Kiln::Transform* child : objective.Transform().Children()) {
        if (const auto* broken =
                child->Object().GetComponentInChildren<Varnholt::Gameplay::FracturedObject>(true)) {
            return dynamic_cast<const Varnholt::Gameplay::Giftbox*>(broken);
        }
    }
    return nullptr;
}

void CollectGates(SolverLevel& level, const Kiln::SceneObject& root, const ValidationRules& rules) {
    std::vector<Varnholt::Gameplay::Multiplier*> found;
    root.GetComponentsInChildren(found, true);
    // Runs parallel to level.gates: both get one entry per accepted gate in the same order, so an
    // index into one serves the other. Here the boxes keep their real size, while level.gates
    // holds the widened ones.
    std::vector<BotSight::Gate> seen;
    for (const auto* gate : found) {
        const Kiln::Collider* collider = TakingPart(gate->Object(), root);
        if (!collider) {
            continue;
        }
        const Kiln::Bounds bounds = collider->Bounds();
        // With a half width of 0.5, a box from x 1 to 3 is stored as 0.5 to 3.5.
        level.gates.push_back({&gate->Object(), gate->type, gate->value,
                               bounds.Min().x - rules.runnerHalfWidth,
                               bounds.Max().x + rules.runnerHalfWidth});
        seen.push_back(
            {gate->type, gate->value, bounds.Min().x, bounds.Max().x, bounds.Min().z, bounds.Max().z});
    }
    for (const LanePlanner::Row& row : LanePlanner::Rows(seen)) {
        SolverLevel::Row solved{row.minZ - rules.runnerHalfDepth, row.maxZ + rules.runnerHalfDepth, {}};
        for (const BotSight::Gate& gate : row.gates) {
            // The planner's rows carry gates, not indices, so the index is recovered by matching
            // position. The comparison is exact, which requires the planner to pass these
            // coordinates through unchanged.
            const auto at = std::find_if(seen.begin(), seen.end(), [&](const BotSight::Gate& other) {
                return other.minX == gate.minX && other.minZ == gate.minZ && other.maxZ == gate.maxZ;
            });
            solved.gates.push_back(static_cast<int>(at - seen.begin()));
        }
        level.rows.push_back(std::move(solved));
    }
}

void CollectCheckpoints(SolverLevel& level, const Kiln::SceneObject& root, const ValidationRules& rules) {
    std::vector<Varnholt::Gameplay::Objective*> found;
    root.GetComponentsInChildren(found, true);
    for (const auto* objective : found) {
        const Kiln::Collider* collider = TakingPart(objective->Object(), root);
        if (!collider) {
            continue;
        }
        SolverLevel::Checkpoint checkpoint;
        checkpoint.object = &objective->Object();
        checkpoint.entryZ = collider->Bounds().Min().z - rules.runnerHalfDepth;
        if (const auto* counted = dynamic_cast<const Varnholt::Gameplay::GameObjective*>(objective)) {
            const auto* gift = GiftOf(*objective);
            checkpoint.minCost = gift ? gift->minValue : counted->value;
            // A gift's maxValue is exclusive: 5 and 10 give costs 5 to 9. With 5 and 5 the
            // subtraction would give 4, so the max keeps the range at 5 to 5.
            checkpoint.maxCost = gift ? std::max(gift->minValue, gift->maxValue - 1) : counted->value;
        } else {
            // An objective that is not a GameObjective counts as the finish, and its costs stay 0.
            checkpoint.finish = true;
        }
        level.checkpoints.push_back(checkpoint);
    }
}

} // namespace

SolverLevel SolverLevel::From(const Kiln::SceneObject& root, const ValidationRules& rules) {
    SolverLevel level;
    if (const auto* marker = root.GetComponent<Varnholt::Gameplay::Level>()) {
        level.startX = marker->SpawnMarkerCenter().x;
        level.startZ = marker->SpawnMarkerCenter().z;
    }
    level.startTeeth = std::clamp(rules.startTeeth, 0, Varnholt::Gameplay::Player::MaxToothCount);
    CollectGates(level, root, rules);
    CollectCheckpoints(level, root, rules);
    for (std::size_t i = 0; i < level.rows.size(); ++i) {
        level.events.push_back({true, static_cast<int>(i), level.rows[i].entryZ});
    }
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        level.events.push_back({false, static_cast<int>(i), level.checkpoints[i].entryZ});
    }
    // Rows were added before checkpoints and the sort is stable, so at equal z a row comes before
    // a checkpoint.
    std::stable_sort(level.events.begin(), level.events.end(),
                     [](const Event& a, const Event& b) { return a.z < b.z; });
    return level;
}

} // namespace Varnholt::Tools
