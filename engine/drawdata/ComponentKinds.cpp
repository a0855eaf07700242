/*
 * Finds a component's drawn kind through a hash table keyed by the address of its type_info. A
 * type met for the first time goes through the chain of casts, and the answer is stored. Types
 * that match nothing are stored too, as Other, so they pay for the casts only once.
 */
#include "drawdata/ComponentKinds.hpp"

#include "particles/ParticleSystem.hpp"
#include "render/Camera.hpp"
#include "render/Light.hpp"
#include "render/LineRenderer.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/TextLabel.hpp"

namespace Kiln {

ComponentKinds::ComponentKinds() : _slots(128) {}

// The first cast that succeeds decides, so a derived class gets the kind of its listed base.
DrawnKind ComponentKinds::Classify(const Component& c) {
    if (dynamic_cast<const MeshRenderer*>(&c)) {
        return DrawnKind::MeshRenderer;
    }
    if (dynamic_cast<const MeshFilter*>(&c)) {
        return DrawnKind::MeshFilter;
    }
    if (dynamic_cast<const SpriteRenderer*>(&c)) {
        return DrawnKind::SpriteRenderer;
    }
    if (dynamic_cast<const LineRenderer*>(&c)) {
        return DrawnKind::LineRenderer;
    }
    if (dynamic_cast<const ParticleSystem*>(&c)) {
        return DrawnKind::ParticleSystem;
    }
    if (dynamic_cast<const TextLabel*>(&c)) {
        return DrawnKind::TextLabel;
    }
    if (dynamic_cast<const Image*>(&c)) {
        return DrawnKind::Image;
    }
    if (dynamic_cast<const Camera*>(&c)) {
        return DrawnKind::Camera;
    }
    if (dynamic_cast<const Light*>(&c)) {
        return DrawnKind::Light;
    }
    if (dynamic_cast<const Canvas*>(&c)) {
        return DrawnKind::Canvas;
    }
    return DrawnKind::Other;
}

// Gives the type's own slot, or the empty one where it belongs. The probe wraps (with 128 slots,
// 127 is followed by 0) and ends on an unknown type only because empty slots remain.
std::size_t ComponentKinds::SlotOf(const std::type_info* type) const {
    const std::size_t mask = _slots.size() - 1;
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) & mask;
    while (_slots[at].type && _slots[at].type != type) {
        at = (at + 1) & mask;
    }
    return at;
}

void ComponentKinds::Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    // A slot's place depends on the table size, so each entry is probed for again.
    for (const Slot& slot : old) {
        if (slot.type) {
            _slots[SlotOf(slot.type)] = slot;
        }
    }
}

DrawnKind ComponentKinds::Of(const Component& component) {
    // type_info objects live as long as the program, so their addresses are safe keys.
    const std::type_info* type = &typeid(component);
    Slot& slot = _slots[SlotOf(type)];
    if (slot.type) {
        return slot.kind;
    }
    const DrawnKind kind = Classify(component);
    slot = {type, kind};
    // The 65th type makes 130 > 128 and doubles the table to 256; `slot` then dangles, hence the
    // local `kind`.
    if (++_used * 2 > _slots.size()) {
        Grow();
    }
    return kind;
}

} // namespace Kiln
