/*
 * Keeps one interval per box id, ordered by low end for the pair sweep. Refresh chooses the axis
 * first, then rewrites the intervals from the caller's boxes and sorts them, so ids must index
 * that array. Add leaves a zero interval for the next Refresh to fill.
 */
#include "physics/SweepAndPrune.hpp"

#include <algorithm>

namespace Kiln {

void SweepAndPrune::Add(std::uint32_t id) {
    _entries.push_back({0, 0, id});
}

void SweepAndPrune::Remove(std::uint32_t id, std::uint32_t moved) {
    // Erasing first means that renaming `moved` to `id` cannot leave two entries with one id.
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    for (Entry& entry : _entries) {
        if (entry.id == moved) {
            entry.id = id;
        }
    }
}

void SweepAndPrune::ChooseAxis(std::span<const Bounds> boxes) {
    if (boxes.empty()) {
        return;
    }
    double sum[3] = {}, squares[3] = {};
    for (const Bounds& box : boxes) {
        for (int axis = 0; axis < 3; ++axis) {
            const double c = box.center[axis];
            sum[axis] += c;
            squares[axis] += c * c;
        }
    }
    double spread[3];
    const double n = static_cast<double>(boxes.size());
    for (int axis = 0; axis < 3; ++axis) {
        // Variance, as the mean of the squares minus the squared mean: centres 0 and 4 give 8 - 4
        // = 4.
        spread[axis] = squares[axis] / n - (sum[axis] / n) * (sum[axis] / n);
    }
    const int widest = static_cast<int>(std::max_element(spread, spread + 3) - spread);
    // With a current variance of 3, another axis at 4 changes nothing, while one at 5 takes over.
    if (spread[widest] > spread[_axis] * 1.5) {
        _axis = widest;
    }
}

void SweepAndPrune::Refresh(std::span<const Bounds> boxes) {
    ChooseAxis(boxes);
    for (Entry& entry : _entries) {
        const Bounds& box = boxes[entry.id];
        entry.low = box.center[_axis] - box.extents[_axis];
        entry.high = box.center[_axis] + box.extents[_axis];
    }
    // Insertion sort: nearly sorted from the last step.
    for (std::size_t i = 1; i < _entries.size(); ++i) {
        const Entry moving = _entries[i];
        std::size_t j = i;
        while (j > 0 && _entries[j - 1].low > moving.low) {
            _entries[j] = _entries[j - 1];
            --j;
        }
        _entries[j] = moving;
    }
}

} // namespace Kiln
