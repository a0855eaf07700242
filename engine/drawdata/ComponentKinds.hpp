// Which of the drawn component types a component is, answered from a cache keyed by the component's
// dynamic type: the first component of each type pays for the casts, every later one is a lookup. The
// collectors meet thousands of components a frame, most of them of a few types, and casting each
// against every drawn type would cost more than the rest of the gathering.
#pragma once

#include "scene/World.hpp"

#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Kiln {

enum class DrawnKind : std::uint8_t {
    Other,
    MeshFilter,
    MeshRenderer,
    SpriteRenderer,
    LineRenderer,
    ParticleSystem,
    TextLabel,
    Image,
    Camera,
    Light,
    Canvas
};

class ComponentKinds {
public:
    ComponentKinds();
    DrawnKind Of(const Component& component);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        DrawnKind kind = DrawnKind::Other;
    };

    static DrawnKind Classify(const Component& component);
    std::size_t SlotOf(const std::type_info* type) const;
    void Grow();

    std::vector<Slot> _slots; // open addressing, a power of two in size, at most half full
    std::size_t _used = 0;
};

} // namespace Kiln
