#include "core/Bounds.hpp"

#include <glm/common.hpp>

namespace Kiln {

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) {
    const Vec3 low = glm::min(min, max);
    const Vec3 high = glm::max(min, max);
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void Bounds::Encapsulate(const Vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

bool Bounds::Contains(const Vec3& point) const {
    const Vec3 low = Min();
    const Vec3 high = Max();
    return glm::all(glm::greaterThanEqual(point, low)) && glm::all(glm::lessThanEqual(point, high));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(glm::abs(center - other.center), extents + other.extents));
}

Bounds Bounds::Transformed(const Mat4& transform) const {
    // The centre moves with the full transform; each extent spreads over the axes by the absolute
    // values of the linear part, which gives the exact box around the eight moved corners.
    const Vec3 movedCenter = Vec3(transform * Vec4(center, 1.0f));
    Vec3 movedExtents{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        movedExtents += glm::abs(Vec3(transform[axis])) * extents[axis];
    }
    return {movedCenter, movedExtents};
}

} // namespace Kiln
