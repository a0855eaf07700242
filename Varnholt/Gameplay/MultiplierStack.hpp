// The tooth stack: the teeth that run behind the player, in layers trailing back from the player's
// position, each layer an arch of concentric half-rings.
//
// Shape: the layers are built once (InitializeSlots), each a copy of the one before, so that a place's
// sideways jitter is drawn once, where its ring first appears, and inherited by every later layer, while
// its depth is drawn anew per layer. Layer i gets ring i + 1 of its own up to MaxRow; later layers only
// inherit. Adding or removing a tooth touches one layer and one tooth, nothing else.
//
// Invariants: layers fill strictly front to back and empty strictly back to front; the k-th tooth of a
// layer stands at that layer's positions[k]. Count and Objects walk the layers on every read (the
// layers are the one record of which teeth there are); the walks allocate nothing but the array that
// Objects returns (ForEachTooth hands the teeth out one by one instead).
//
// The stack is a plain object owned by the player; the layer objects and the "Teeth Stack" root are
// scene objects and live until the scene is unloaded.
#pragma once

#include "Varnholt/Definitions/MultiplierType.hpp"
#include "Varnholt/Model/MultiplierStackSlot.hpp"
#include "core/Types.hpp"
#include "scene/World.hpp"

#include <functional>
#include <vector>

namespace Varnholt::Gameplay {

class MultiplierStack {
public:
    using ObjectCallback = std::function<void(Kiln::SceneObject*)>;

    explicit MultiplierStack(Kiln::World& world) : _world(&world) {}

    int MaxRow = 0;                 // layers that get a ring of their own
    int MaxInside = 0;              // number of layers
    int InitialCount = 0;           // points on the innermost ring; ring r has InitialCount * r
    float AngularDistance = 0;      // ring r has radius AngularDistance * r
    float DistanceZ = 0;            // depth step between layers
    ObjectCallback OnObjectCreate;  // after every Add, with the new tooth or null
    ObjectCallback OnObjectDestroy; // after every Remove, with the removed tooth or null

    // Builds the "Teeth Stack" root, the layers and their places. Called once.
    void InitializeSlots();

    // The new tooth, placed in the first layer with room, or null when every layer is full.
    Kiln::SceneObject* Add();
    // The most recently added tooth of the rearmost non-empty layer, taken out of the stack (not
    // destroyed), or null when the stack is empty. Teeth destroyed by something else are skipped.
    Kiln::SceneObject* Remove();
    // Grows or shrinks to `count` teeth; removed teeth burst into a copy of the destructive tooth.
    // Growing makes one Add per missing tooth, but never more than MaxAddsPerChange (with a warning
    // naming the count): past the capacity the adds create nothing, and a huge count must not hang.
    void ChangeCount(int count);
    static constexpr int MaxAddsPerChange = 10000;
    // Gate arithmetic, then ChangeCount. Throws std::out_of_range for a type outside the enumeration.
    void Multiplier(Definitions::MultiplierType multiplierType, int value);

    // The teeth still alive: one destroyed by something else counts as none, here and in Objects.
    int Count() const;
    // All teeth: layer by layer from the front, within a layer the most recently added first.
    std::vector<Kiln::SceneObject*> Objects() const;
    // Calls fn(SceneObject&) for every tooth, in the order of Objects, with nothing collected.
    template <class Fn>
    void ForEachTooth(Fn&& fn) const;

    // One frame of the layers following the player: X and Y lag behind the layer in front, Z follows.
    void RefreshPositionsSmoothly();
    // Tweens every tooth back to its own place and to no rotation over `duration` seconds.
    void RefreshSlotObjectsPositions(float duration);
    // One frame of turning every tooth toward the Euler angles `rotation` (degrees, world).
    void RotateObjectsLerp(const Kiln::Vec3& rotation);
    // Sets every tooth's world rotation to the Euler angles `rotation` at once.
    void RotateObjects(const Kiln::Vec3& rotation);

    // The layers, front to back (for tests and tools).
    Model::MultiplierStackSlot* Slot(int index) const;
    int SlotCount() const { return static_cast<int>(_slots.size()); }
    Kiln::SceneObject* TeethStackObject() const { return _teethStackObject.Get(); }

private:
    void BuildLayer(int index);
    void AddRing(Model::MultiplierStackSlot& slot, int layer, int ring);
    void Burst(Kiln::SceneObject& tooth);
    float FrameFraction() const;

    Kiln::World* _world;
    std::vector<Kiln::Ref<Model::MultiplierStackSlot>> _slots;
    Kiln::ObjectRef _teethStackObject;
};

template <class Fn>
void MultiplierStack::ForEachTooth(Fn&& fn) const {
    for (const auto& slotRef : _slots) {
        const Model::MultiplierStackSlot& slot = *slotRef;
        for (auto tooth = slot.objects.rbegin(); tooth != slot.objects.rend(); ++tooth) {
            if (Kiln::SceneObject* object = tooth->Get()) {
                fn(*object);
            }
        }
    }
}

} // namespace Varnholt::Gameplay
