/*
 * Both handlers go through one filter, Qualifies, which reads the count that only exits advance,
 * so a once-only volume can fire several enter events before its first qualifying exit.
 */
#include "Quillbeam/Gameplay/World/TaskCollider.hpp"

#include <limits>

namespace Quillbeam::Gameplay::World {

void TaskCollider::OnCreate() {
    _collider = GetComponent<Kiln::Collider>();
    if (_collider) {
        _collider->isTrigger = true;
    }
}

bool TaskCollider::Qualifies(const Kiln::Collider& other) const {
    if (onlyTriggerOnce && _triggerCount > 0) {
        return false;
    }
    if (!onlyTriggerTags) {
        return true;
    }
    const Kiln::SceneObject& object = other.Object();
    for (const std::string& tag : triggerTags) {
        if (object.CompareTag(tag)) {
            return true;
        }
    }
    // Also reached when triggerTags is empty: with onlyTriggerTags set, such a volume reacts to
    // nothing.
    return false;
}

void TaskCollider::OnTriggerEntered(Kiln::Collider& other) {
    if (Qualifies(other)) {
        onTriggerEnter.Invoke();
    }
}

void TaskCollider::OnTriggerLeft(Kiln::Collider& other) {
    if (!Qualifies(other)) {
        return;
    }
    // The count saturates at its largest value rather than wrapping round.
    if (_triggerCount < std::numeric_limits<std::int32_t>::max()) {
        ++_triggerCount;
    }
    // Fired after the count, so from 0 a first-exit listener already reads 1.
    onTriggerExit.Invoke();
}

} // namespace Quillbeam::Gameplay::World
