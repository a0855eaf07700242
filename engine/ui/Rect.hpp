// A rectangle in a plane: its lower left corner (x, y) and its size. Width or height below zero make an
// empty rectangle that contains nothing.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Kiln
