/*
 * Checks one level template and adds what it finds to a shared report, without changing the level.
 * The structural checks gather components of one type from the whole tree and test them one by
 * one; geometry follows, and last a solver model of the level is built to see whether its
 * objectives can be paid for and its gates taken. A finding does not stop the later checks, so one
 * run lists them together. HasFinish stands apart from the report so that others can ask the same
 * question.
 */
#include "Varnholt/Tools/LevelChecks.hpp"

#include "Varnholt/Tools/EnumFieldCheck.hpp"
#include "Varnholt/Tools/LevelGeometry.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"

#include "Varnholt/Gameplay/FinishObjective.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/GameObjective.hpp"
#include "Varnholt/Gameplay/Giftbox.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "animation/Animator.hpp"
#include "physics/Collider.hpp"
#include "ui/TextLabel.hpp"

#include <fmt/format.h>

#include <functional>
#include <vector>

namespace Varnholt::Tools {

namespace {

constexpr std::string_view FinishTag = "Finish";
// A larger operand is a slip in the content: the count it asks for only floods the stack.
constexpr int MaxMultiplyOperand = 1000;

template <class T>
std::vector<T*> AllIn(const Kiln::SceneObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return found;
}

// Depth first, an object before its children, and the root itself is visited too.
void ForEachObject(const Kiln::SceneObject& object, const std::function<void(const Kiln::SceneObject&)>& fn) {
    fn(object);
    for (const Kiln::Transform* child : object.Transform().Children()) {
        ForEachObject(child->Object(), fn);
    }
}

// As the objective finds it at creation: the first breakable object below one of its children.
bool HasBreakable(const Varnholt::Gameplay::Objective& objective) {
    // The search starts at each child, so a breakable on the objective's own object does not
    // count.
    for (const Kiln::Transform* child : objective.Transform().Children()) {
        if (child->Object().GetComponentInChildren<Varnholt::Gameplay::FracturedObject>(true)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The order is the order of the report, and LevelGenerator quotes the first problem as its reason
// for refusing a level. The structural faults therefore come before those the solver finds.
void LevelChecks::Run() {
    CheckFinish();
    CheckObjectives();
    CheckGiftboxes();
    CheckGates();
    CheckBreakables();
    LevelGeometry(_level, _rules, _report).Run();
    CheckSolvable();
}

void LevelChecks::CheckSolvable() {
    // Written as a negated comparison so that a NaN is turned away as well as zero and negative
    // values.
    if (!(_rules.speed > 0) || !(_rules.corridor > 0)) {
        return; // reported with the configuration and the scene
    }
    const SolverLevel level = SolverLevel::From(_level, _rules);
    const Solver solver(level, _rules);
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        const SolverLevel::Checkpoint& checkpoint = level.checkpoints[i];
        const std::optional<int> best = solver.CheckpointBounds()[i].best;
        // A cost equal to the best count is already an error: with at most 40 teeth, a cost of 40
        // is reported and 39 passes. The lowest cost is used, so an objective with a range is
        // reported only if even its cheapest draw is too dear. One that no path reaches has no
        // best and is skipped.
        if (checkpoint.finish || !best || checkpoint.minCost < *best) {
            continue;
        }
        _report.Add(*checkpoint.object, "GameObjective.value",
                    fmt::format("Level {}, objective '{}': costs {}, at most {} teeth can reach it", _number,
                                checkpoint.object->Name(), checkpoint.minCost, *best));
    }
    // The solver returns indices into the gates of the same SolverLevel, which must still exist
    // here.
    for (int gate : solver.UntakenGates()) {
        _report.AddWarning(*level.gates[static_cast<std::size_t>(gate)].object, "position",
                           "no path takes this gate: the runner cannot reach it, or the lockout of the gate "
                           "before it always refuses it");
    }
}

bool LevelChecks::HasFinish(const Kiln::SceneObject& level) {
    bool tagged = false;
    ForEachObject(level, [&](const Kiln::SceneObject& object) {
        // Tag and collider must be on the same object; a tagged object without a collider does not
        // count, even if another object has one.
        tagged = tagged || (object.CompareTag(FinishTag) && object.GetComponent<Kiln::Collider>());
    });
    // The FinishObjective may sit on any object of the level, not just the tagged one.
    return tagged && !AllIn<Varnholt::Gameplay::FinishObjective>(level).empty();
}

void LevelChecks::CheckFinish() {
    if (!HasFinish(_level)) {
        _report.Add(_level, "", std::string(NoFinish));
    }
}

void LevelChecks::CheckObjectives() {
    for (const auto* objective : AllIn<Varnholt::Gameplay::Objective>(_level)) {
        // A finish is an Objective too and goes through the same checks; the cast only picks the
        // type name under which its field is reported.
        const std::string type = dynamic_cast<const Varnholt::Gameplay::FinishObjective*>(objective)
                                     ? "FinishObjective"
                                     : "GameObjective";
        // The negation also catches a NaN, which `time <= 0` would let through.
        if (!(objective->time > 0)) {
            _report.Add(objective->Object(), type + ".time",
                        fmt::format("the eating time must be above 0, not {}", objective->time));
        }
        if (!HasBreakable(*objective)) {
            _report.Add(
                objective->Object(), "",
                "no breakable object (FracturedObject) below its children: the runner passes through");
        }
        if (!objective->Object().GetComponent<Kiln::Collider>()) {
            _report.Add(objective->Object(), "", "no collider: the objective is never entered");
        }
    }
}

void LevelChecks::CheckGiftboxes() {
    for (const auto* box : AllIn<Varnholt::Gameplay::Giftbox>(_level)) {
        // The range must not be empty: 5 to 5 is reported, 5 to 6 passes.
        if (!(box->minValue < box->maxValue)) {
            _report.Add(box->Object(), "Giftbox.minValue",
                        fmt::format("minValue {} must be below maxValue {}", box->minValue, box->maxValue));
        }
        // A missing template is the box's problem and is reported on the box; a template without
        // the component is reported on the gift itself.
        const Kiln::SceneObject* gift = box->giftObject.Get();
        if (!gift) {
            _report.Add(box->Object(), "Giftbox.giftObject", "no gift template");
        } else if (!gift->GetComponent<Varnholt::Gameplay::FracturedObject>()) {
            _report.Add(*gift, "", "a gift needs a FracturedObject to be eaten");
        }
    }
}

void LevelChecks::CheckGates() {
    for (const auto* gate : AllIn<Varnholt::Gameplay::Multiplier>(_level)) {
        // The raw enumeration value is checked before the type is compared, so a value out of
        // range is reported even though the multiply test just doesn't match it.
        EnumFieldCheck::Check(*gate, _report);
        // The limit is for multiply gates alone and includes its end: 1000 passes, 1001 is
        // reported. Other gates may have larger values.
        if (gate->type == Varnholt::Definitions::MultiplierType::Multiply &&
            gate->value > MaxMultiplyOperand) {
            _report.Add(gate->Object(), "Multiplier.value",
                        fmt::format("a multiply gate's operand must be at most {}, not {}",
                                    MaxMultiplyOperand, gate->value));
        }
        if (!gate->Object().GetComponent<Kiln::Collider>()) {
            _report.Add(gate->Object(), "", "no collider: the gate is never entered");
        }
    }
}

void LevelChecks::CheckBreakables() {
    for (const auto* broken : AllIn<Varnholt::Gameplay::FracturedObject>(_level)) {
        // A gift box is also a FracturedObject and so turns up in this list; the cast passes it on
        // as a Giftbox, so that it is checked as its own type.
        if (const auto* box = dynamic_cast<const Varnholt::Gameplay::Giftbox*>(broken)) {
            EnumFieldCheck::Check(*box, _report);
        } else {
            EnumFieldCheck::Check(*broken, _report);
        }
    }
}

} // namespace Varnholt::Tools
