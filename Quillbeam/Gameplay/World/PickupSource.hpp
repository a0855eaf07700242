// Lays out a rectangular grid of slots around the origin at creation (x across maxDistanceX, z across
// maxDistanceZ, distanceBetween apart; column by column) and, on each CreatePickup, fills one random
// free slot with a copy of the pickup template, a child of the source. A slot frees itself once its
// pickup's destruction has taken effect. A game derives a concrete source for its T and supplies
// OnCreatePickup, which is told about every new pickup once it is placed.
//
// Placement: with useNavMesh the pickup rests on the navigation mesh near (the source's position + the
// slot), lifted by half its local height; without, it stands at the slot taken as a world position,
// whatever the source's own position. When the navigation mesh has no point within 20 units of the
// slot, the pickup goes where the failed query points (the slot's own centre) and a warning says so.
//
// A spacing that is not above zero, or too small to step across the grid's width at its coordinates,
// would lay out slots forever: it is logged as an error once and the source gets no slots.
#pragma once

#include "Quillbeam/Models/PickupSlot.hpp"
#include "core/Log.hpp"
#include "core/Types.hpp"
#include "navigation/NavigationSystem.hpp"
#include "runtime/Behaviour.hpp"

#include <fmt/format.h>

#include <concepts>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillbeam::Gameplay::World {

template <class T>
requires std::derived_from<T, Kiln::Component>
class PickupSource : public Kiln::Behaviour {
public:
    static constexpr float MaxNavMeshDistance = 20;
    static constexpr std::string_view SlotsFullWarning = "Cannot create pickup, slots full!";

    Kiln::ObjectRef pickupPrefab; // the template copied; it carries a T
    float maxDistanceX = 0;       // width of the grid along x
    float maxDistanceZ = 0;       // depth of the grid along z
    float distanceBetween = 0;    // spacing in both directions; above 0
    bool useNavMesh = false;

    static auto Fields() {
        using P = PickupSource;
        return Kiln::FieldList(
            Kiln::Field("pickupPrefab", &P::pickupPrefab), Kiln::Field("maxDistanceX", &P::maxDistanceX),
            Kiln::Field("maxDistanceZ", &P::maxDistanceZ),
            Kiln::Field("distanceBetween", &P::distanceBetween), Kiln::Field("useNavMesh", &P::useNavMesh));
    }

    // The slots in layout order. The list itself; it does not change after creation.
    std::vector<Models::PickupSlot>& Slots() { return _slots; }
    const std::vector<Models::PickupSlot>& Slots() const { return _slots; }

    void OnCreate() override { LayOutSlots(); }
    void CreatePickup();
    // Destroys the pickup of every slot, in slot order; the slots free themselves at the end of the frame.
    void DestroyPickups();

protected:
    virtual void OnCreatePickup(T& pickup) = 0;

private:
    void LayOutSlots();
    void Place(Kiln::SceneObject& pickup, const Models::PickupSlot& slot);

    bool _isInitialized = false;
    std::vector<Models::PickupSlot> _slots;
};

template <class T>
requires std::derived_from<T, Kiln::Component>
void PickupSource<T>::LayOutSlots() {
    if (_isInitialized) {
        return;
    }
    _slots.clear();
    _isInitialized = true;
    const float halfX = maxDistanceX * 0.5f;
    const float halfZ = maxDistanceZ * 0.5f;
    // The sums are 32-bit floats, as the grid is defined: a last column or row exists only if the
    // accumulated sum still lies within the bound.
    if (!(distanceBetween > 0) || -halfX + distanceBetween == -halfX || -halfZ + distanceBetween == -halfZ) {
        Kiln::Log::Error(
            fmt::format("{}: PickupSource.distanceBetween {} cannot lay out a grid; the source has no slots",
                        Object().Name(), distanceBetween),
            Object().Name());
        return;
    }
    for (float x = -halfX; x <= halfX; x += distanceBetween) {
        for (float z = -halfZ; z <= halfZ; z += distanceBetween) {
            _slots.push_back({{x, 0, z}, nullptr});
        }
    }
}

template <class T>
requires std::derived_from<T, Kiln::Component>
void PickupSource<T>::CreatePickup() {
    std::vector<Models::PickupSlot*> free;
    for (Models::PickupSlot& slot : _slots) {
        if (slot.IsFree()) {
            free.push_back(&slot);
        }
    }
    if (free.empty()) {
        Kiln::Log::Warning(SlotsFullWarning, Object().Name());
        return;
    }
    Models::PickupSlot& slot =
        *free[static_cast<std::size_t>(Random().Range(0, static_cast<int>(free.size())))];
    if (!pickupPrefab) {
        throw std::logic_error(Object().Name() + ": pickupPrefab is not set");
    }
    Kiln::SceneObject& pickup = World().Copy(*pickupPrefab, &Transform());
    slot.obj = &pickup;
    Place(pickup, slot);
    T* component = pickup.GetComponent<T>();
    if (!component) {
        throw std::logic_error(Object().Name() + ": pickupPrefab carries no " +
                               Kiln::ReadableTypeName(typeid(T)));
    }
    OnCreatePickup(*component);
}

template <class T>
requires std::derived_from<T, Kiln::Component>
void PickupSource<T>::Place(Kiln::SceneObject& pickup, const Models::PickupSlot& slot) {
    Kiln::Transform& transform = pickup.Transform();
    if (!useNavMesh) {
        transform.SetPosition(slot.position);
        return;
    }
    const Kiln::Vec3 centre = Transform().Position() + slot.position;
    const Kiln::NavigationSystem* navigation = World().template System<Kiln::NavigationSystem>();
    Kiln::NavMeshHit hit;
    hit.point = centre;
    if (navigation) {
        hit = navigation->FindNearestPoint(centre, MaxNavMeshDistance, 1);
    }
    if (!hit.found) {
        Kiln::Log::Warning(
            fmt::format("{}: no navigation mesh within {} units of the slot at ({}, {}, {}); the "
                        "pickup stands at the slot",
                        Object().Name(), MaxNavMeshDistance, centre.x, centre.y, centre.z),
            Object().Name());
    }
    const Kiln::Vec3 point = hit.point;
    transform.SetPosition({point.x, point.y + transform.LocalScale().y * 0.5f, point.z});
}

template <class T>
requires std::derived_from<T, Kiln::Component>
void PickupSource<T>::DestroyPickups() {
    for (Models::PickupSlot& slot : _slots) {
        if (slot.obj) {
            World().Destroy(*slot.obj);
        }
    }
}

} // namespace Quillbeam::Gameplay::World
