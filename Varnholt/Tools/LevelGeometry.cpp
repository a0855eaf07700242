/*
 * Turns a level's colliders into boxes along the track and reports those that break the rules of
 * corridor, lockout or physics step. Run calls Collect first, which sorts gates and objectives by
 * near face and merges gates into rows; the checks then only read those lists and write to the
 * report. Gaps are measured from a row's last gate entry, where the latest lockout can begin.
 * Collect appends without clearing, so one instance serves one Run.
 */
#include "Varnholt/Tools/LevelGeometry.hpp"

#include "Varnholt/Gameplay/GameObjective.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "Varnholt/Gameplay/Objective.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/CapsuleCollider.hpp"
#include "physics/MeshCollider.hpp"
#include "physics/SphereCollider.hpp"
#include "scene/ComponentType.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace Varnholt::Tools {

namespace {

constexpr std::string_view FinishTag = "Finish";

std::string Name(const Kiln::SceneObject& object) {
    return "\"" + object.Name() + "\"";
}

} // namespace

// A template's objects are never active, so only their own flags say whether a copy's would be.
bool LevelGeometry::TakesPart(const Kiln::Collider& collider, const Kiln::SceneObject& root) {
    if (!collider.Enabled()) {
        return false;
    }
    for (const Kiln::SceneObject* at = &collider.Object(); at; at = at->Parent()) {
        if (!at->ActiveSelf()) {
            return false;
        }
        // The root's own flag has been tested by now; flags above the root have no say.
        if (at == &root) {
            break;
        }
    }
    return true;
}

std::string LevelGeometry::ExtentField(const Kiln::Collider& collider) {
    const std::string type = Kiln::ReadableTypeName(typeid(collider));
    if (dynamic_cast<const Kiln::SphereCollider*>(&collider) ||
        dynamic_cast<const Kiln::CapsuleCollider*>(&collider)) {
        return type + ".radius";
    }
    return type + ".size";
}

void LevelGeometry::Run() {
    // Written as a negation so that a NaN speed stops here too, like zero or a negative one.
    if (!(_rules.speed > 0)) {
        return; // reported with the configuration; nothing here can be measured without it
    }
    Collect();
    CheckSpans();
    CheckGateSpacing();
    CheckObjectiveDistances();
    CheckTriggerDepths();
}

// Each collider that takes part becomes one volume, so an object with two colliders is checked
// twice. Gates and objectives whose collider is a trigger also land in _triggers.
void LevelGeometry::Collect() {
    std::vector<Kiln::Collider*> colliders;
    _level.GetComponentsInChildren(colliders, true);
    for (const Kiln::Collider* collider : colliders) {
        if (!TakesPart(*collider, _level)) {
            continue;
        }
        const Kiln::SceneObject& object = collider->Object();
        const Volume volume{&object, collider, collider->Bounds()};
        if (collider->isTrigger) {
            _triggers.push_back(volume);
        }
        // The gate test comes first: an object with both a Multiplier and an objective component
        // counts as a gate only.
        if (object.GetComponent<Varnholt::Gameplay::Multiplier>()) {
            _gates.push_back(volume);
        } else if (object.GetComponent<Varnholt::Gameplay::GameObjective>() || object.CompareTag(FinishTag) ||
                   object.GetComponent<Varnholt::Gameplay::Objective>()) {
            _objectives.push_back(volume);
        }
    }
    const auto byEntry = [](const Volume& a, const Volume& b) { return a.Entry() < b.Entry(); };
    std::sort(_gates.begin(), _gates.end(), byEntry);
    std::sort(_objectives.begin(), _objectives.end(), byEntry);
    for (const Volume& gate : _gates) {
        // Needs the sort above. A gate joins the current row while it starts no later than the
        // row's far face, and may push that face out. With gates at z 10 to 11, 10.5 to 11.5 and
        // 14 to 15, the second joins (10.5 <= 11) and moves maxZ to 11.5; the third opens a new
        // row.
        if (_rows.empty() || gate.Entry() > _rows.back().maxZ) {
            _rows.push_back({gate.Entry(), gate.bounds.Max().z, gate.object});
        }
        Row& row = _rows.back();
        row.entry = std::max(row.entry, gate.Entry());
        row.maxZ = std::max(row.maxZ, gate.bounds.Max().z);
        row.last = gate.object;
    }
}

void LevelGeometry::CheckSpans() {
    const float corridor = _rules.corridor;
    for (const Volume& volume : _objectives) {
        const float minX = volume.bounds.Min().x;
        const float maxX = volume.bounds.Max().x;
        // Each volume has to reach both edges by itself; touching them exactly is enough. With a
        // corridor of 3, a box from -2.5 to 4 is reported because -2.5 > -3.
        if (minX > -corridor || maxX < corridor) {
            _report.Add(
                *volume.object, ExtentField(*volume.collider),
                fmt::format("covers x from {:.2f} to {:.2f} but the corridor runs from {:.2f} to {:.2f} "
                            "(maxDistanceX): the runner can pass beside it",
                            minX, maxX, -corridor, corridor));
        }
    }
}

void LevelGeometry::CheckGateSpacing() {
    const float needed = _rules.LockoutDistance();
    for (std::size_t i = 1; i < _rows.size(); ++i) {
        // The first gate of this row against the last entry of the row before.
        const Volume& first = *std::find_if(_gates.begin(), _gates.end(), [&](const Volume& gate) {
            // The gate that opened row i starts beyond this face, so the search always finds one.
            return gate.Entry() > _rows[i - 1].maxZ;
        });
        // For the gates at 10, 10.5 and 14 in Collect's example this is 14 - 10.5 = 3.5. A gap
        // equal to the needed distance passes.
        const float gap = first.Entry() - _rows[i - 1].entry;
        if (gap < needed) {
            _report.Add(
                *first.object, "position",
                fmt::format("stands {:.2f} after the gate {} before it; gates that follow one another need "
                            "at least {:.2f} (forward speed {:g} x {:g} s lockout), or the later is refused",
                            gap, Name(*_rows[i - 1].last), needed, _rules.speed,
                            Varnholt::Gameplay::Player::TriggerLockoutSeconds));
        }
    }
}

const LevelGeometry::Row* LevelGeometry::RowBefore(float entry) const {
    const Row* before = nullptr;
    for (const Row& row : _rows) {
        // Rows are in ascending order, so the last match is the nearest. A row whose last entry is
        // level with the objective does not count as before it.
        if (row.entry < entry) {
            before = &row;
        }
    }
    return before;
}

void LevelGeometry::CheckObjectiveDistances() {
    const float needed = _rules.LockoutDistance() + _rules.Margin();
    for (const Volume& objective : _objectives) {
        const Row* row = RowBefore(objective.Entry());
        if (!row) {
            continue;
        }
        const float gap = objective.Entry() - row->entry;
        // Equality is refused here, unlike between gates: with 2.5 needed, a gap of exactly 2.5 is
        // reported.
        if (gap <= needed) {
            _report.Add(
                *objective.object, "position",
                fmt::format("starts {:.2f} after the gate {} before it; it needs more than {:.2f} (forward "
                            "speed x the lockout, plus {:.2f} for a physics step and a frame), or the "
                            "runner enters it while the lockout refuses it, and it is never offered again",
                            gap, Name(*row->last), needed, _rules.Margin()));
        }
    }
}

void LevelGeometry::CheckTriggerDepths() {
    const float needed = _rules.StepDistance();
    for (const Volume& trigger : _triggers) {
        const float depth = trigger.bounds.Size().z;
        // The negated test also reports a depth equal to the step, or a NaN one.
        if (!(depth > needed)) {
            _report.Add(
                *trigger.object, ExtentField(*trigger.collider),
                fmt::format("the trigger is {:.2f} deep; it must be deeper than {:.2f} (forward speed {:g} x "
                            "physics step {:g} s), or the runner can pass through it between two steps",
                            depth, needed, _rules.speed, Kiln::FixedStepper::Step));
        }
    }
}

} // namespace Varnholt::Tools
