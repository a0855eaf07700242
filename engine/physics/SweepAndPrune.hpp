// The broadphase: sort and sweep along one axis. The boxes' extents along the axis are kept in an array
// sorted by their low end; from one step to the next the order barely changes, so an insertion sort
// restores it in about linear time and nothing is allocated. The axis is the one along which the boxes'
// centres spread most (a track runs along one axis), re-chosen every step with some hysteresis so that
// it does not flip back and forth.
#pragma once

#include "core/Bounds.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace Kiln {

class SweepAndPrune {
public:
    void Add(std::uint32_t id);
    // `id` leaves; `moved` (the last id) takes its number, as in a list that swaps and pops.
    void Remove(std::uint32_t id, std::uint32_t moved);
    std::size_t Size() const { return _entries.size(); }
    int Axis() const { return _axis; }

    // Calls found(a, b) once for every pair of ids whose boxes intersect. boxes[id] is the box of id.
    template <class Found>
    void FindPairs(std::span<const Bounds> boxes, Found&& found);

private:
    struct Entry {
        float low;
        float high;
        std::uint32_t id;
    };
    static bool Meet(const Bounds& a, const Bounds& b) {
        const Vec3 gap = glm::abs(a.center - b.center) - (a.extents + b.extents);
        return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
    }
    void ChooseAxis(std::span<const Bounds> boxes);
    void Refresh(std::span<const Bounds> boxes);

    std::vector<Entry> _entries;
    int _axis = 0;
};

template <class Found>
void SweepAndPrune::FindPairs(std::span<const Bounds> boxes, Found&& found) {
    Refresh(boxes);
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& first = _entries[i];
        const Bounds& box = boxes[first.id];
        for (std::size_t j = i + 1; j < count && _entries[j].low <= first.high; ++j) {
            if (Meet(box, boxes[_entries[j].id])) { // touching counts, as for Bounds::Intersects
                found(first.id, _entries[j].id);
            }
        }
    }
}

} // namespace Kiln
