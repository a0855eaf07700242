// A trigger volume for level scripting. At creation it turns the collider of its own object into a
// trigger, then fires designer events as other colliders enter and leave it, optionally only for
// objects carrying one of triggerTags and optionally only until the first pass has been counted.
//
// A pass is counted when the object leaves, not when it enters: TriggerCount grows by one per
// qualifying exit (and stays at its largest value once there rather than wrapping round), and
// IsTriggered turns true with the first. With onlyTriggerOnce the volume is spent after that first
// counted exit (every later enter and exit is ignored) until TriggerCount is written back to 0. The
// engine reports a leave for a collider that stops taking part inside the volume (destroyed,
// deactivated or disabled), so such an object counts as having passed.
//
// Designers wire onTriggerEnter and onTriggerExit in content (see Models::DesignerEvent); code can add
// listeners to them too.
#pragma once

#include "Quillbeam/Models/DesignerEvent.hpp"
#include "physics/Collider.hpp"
#include "runtime/Behaviour.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Quillbeam::Gameplay::World {

class TaskCollider : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "TaskCollider";

    bool onlyTriggerOnce = false;
    bool onlyTriggerTags = false;
    std::vector<std::string> triggerTags;
    Models::DesignerEvent onTriggerEnter;
    Models::DesignerEvent onTriggerExit;

    std::int32_t TriggerCount() const { return _triggerCount; }
    void SetTriggerCount(std::int32_t count) { _triggerCount = count; }
    bool IsTriggered() const { return _triggerCount > 0; }

    void OnCreate() override;
    void OnTriggerEntered(Kiln::Collider& other) override;
    void OnTriggerLeft(Kiln::Collider& other) override;

    static auto Fields() {
        using T = TaskCollider;
        return Kiln::FieldList(Kiln::Field("onlyTriggerOnce", &T::onlyTriggerOnce),
                               Kiln::Field("onlyTriggerTags", &T::onlyTriggerTags),
                               Kiln::Field("triggerTags", &T::triggerTags),
                               Kiln::Field("onTriggerEnter", &T::onTriggerEnter),
                               Kiln::Field("onTriggerExit", &T::onTriggerExit));
    }

private:
    // The two tests shared by enter and exit: a spent once-only volume and the tag filter.
    bool Qualifies(const Kiln::Collider& other) const;

    Kiln::Ref<Kiln::Collider> _collider;
    std::int32_t _triggerCount = 0;
};

} // namespace Quillbeam::Gameplay::World
