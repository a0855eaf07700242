/*
 * Turns a capsule's local sizes and its object's transform into the world-space segment and radius
 * that the contact tests use.
 */
#include "physics/CapsuleCollider.hpp"

#include <glm/glm.hpp>

namespace Kiln {

Shape CapsuleCollider::WorldShape() const {
    const int axis = static_cast<int>(direction);
    const Vec3 scale = glm::abs(Transform().LossyScale());
    const float across = glm::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float worldRadius = glm::abs(radius) * across;
    // Half the length minus one cap: height 2 and radius 0.5 at scale 1 leave 0.5. A negative
    // result becomes 0, which is a sphere.
    const float halfSegment = glm::max(0.0f, glm::abs(height) * scale[axis] * 0.5f - worldRadius);

    Vec3 localAxis{0, 0, 0};
    localAxis[axis] = 1;
    const Vec3 worldAxis = Transform().Rotation() * localAxis;
    const Vec3 centre = Transform().TransformPoint(center);
    return Shape::Capsule(centre - worldAxis * halfSegment, centre + worldAxis * halfSegment, worldRadius);
}

} // namespace Kiln
