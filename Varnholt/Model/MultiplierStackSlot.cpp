/*
 * Fills and empties one layer through its list of references, whose length picks the next place:
 * with 2 entries, the next tooth goes to positions[2].
 */
#include "Varnholt/Model/MultiplierStackSlot.hpp"

#include "Varnholt/Data/GameData.hpp"

#include <algorithm>

namespace Varnholt::Model {

Kiln::SceneObject* MultiplierStackSlot::Add() {
    if (IsFull()) {
        return nullptr;
    }
    const Kiln::Vec3& place = positions[objects.size()];
    // Copied under the layer keeping the template's local values; only the position is ours.
    Kiln::SceneObject& tooth =
        World().Copy(*Data::GameData::Instance().prefabSettings.toothPrefab, &Transform(), false);
    tooth.Transform().SetLocalPosition(place);
    objects.emplace_back(&tooth);
    return &tooth;
}

Kiln::SceneObject* MultiplierStackSlot::Remove() {
    while (!objects.empty()) {
        Kiln::SceneObject* tooth = objects.back().Get();
        // Popped before the test, so a destroyed entry is discarded too and the loop always ends.
        objects.pop_back();
        if (tooth) {
            return tooth;
        }
    }
    return nullptr;
}

void MultiplierStackSlot::ReservePlaces() {
    // Each tooth takes an entry here and a child under the layer, so both need room.
    objects.reserve(positions.size());
    Transform().ReserveChildren(static_cast<int>(positions.size()));
}

int MultiplierStackSlot::Count() const {
    // May be below objects.size(): 5 entries with one destroyed count 4, while IsFull still goes
    // by 5.
    return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                          [](const Kiln::ObjectRef& tooth) { return bool(tooth); }));
}

} // namespace Varnholt::Model
