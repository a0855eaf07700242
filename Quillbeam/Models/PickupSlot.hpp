// One point of a pickup source's grid and the pickup standing on it. The source owns its slots and
// hands them out by reference, so a change made through a slot is the source's own.
#pragma once

#include "core/Types.hpp"
#include "scene/Fields.hpp"
#include "scene/Ref.hpp"

namespace Quillbeam::Models {

struct PickupSlot {
    Kiln::Vec3 position{0, 0, 0}; // the grid point (x, 0, z)
    Kiln::ObjectRef obj;          // the pickup in the slot, or none

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("position", &PickupSlot::position),
                               Kiln::Field("obj", &PickupSlot::obj));
    }

    // Free when empty, or once its pickup's destruction has taken effect (at the end of that frame).
    bool IsFree() const { return !obj; }
};

} // namespace Quillbeam::Models
