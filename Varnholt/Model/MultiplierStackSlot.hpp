// One layer of the tooth stack: the layer's tooth places (local to the layer's object, in fill order)
// and the teeth standing in it, the most recently added on top.
//
// Invariants: never more teeth than places; the k-th tooth added to the layer (from 0) stands at
// positions[k]; teeth leave in reverse order of arrival. A tooth destroyed by something else keeps its
// entry (and so its place) until it comes to the top, where Remove drops it unreported; it is not counted.
// The places are a declared field, so a copy of a layer's object starts with the same places (the stack
// builds each layer from the one before).
#pragma once

#include "core/Types.hpp"
#include "runtime/Behaviour.hpp"

#include <vector>

namespace Varnholt::Model {

class MultiplierStackSlot : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "MultiplierStackSlot";

    std::vector<Kiln::Vec3> positions;
    // Used as a stack: back() is the top. Teeth are referenced, never owned.
    std::vector<Kiln::ObjectRef> objects;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("positions", &MultiplierStackSlot::positions));
    }

    // A new tooth (a copy of the configured tooth template) at the next free place, or null when full.
    Kiln::SceneObject* Add();
    // The top tooth still alive, taken out of the layer (not destroyed), or null when none is left.
    // Destroyed entries on top of it are dropped on the way.
    Kiln::SceneObject* Remove();

    // The teeth still alive in the layer.
    int Count() const;
    bool IsFull() const { return objects.size() >= positions.size(); }
    // Makes room for a tooth at every place, so that filling the layer in play allocates nothing.
    void ReservePlaces();
};

} // namespace Varnholt::Model
