/*
 * Places the sphere in the world; a scale of (-3, 1, 2) multiplies the radius by 3.
 */
#include "physics/SphereCollider.hpp"

#include <glm/glm.hpp>

namespace Kiln {

Shape SphereCollider::WorldShape() const {
    const Vec3 scale = glm::abs(Transform().LossyScale());
    const float largest = glm::max(scale.x, glm::max(scale.y, scale.z));
    return Shape::Sphere(Transform().TransformPoint(center), radius * largest);
}

} // namespace Kiln
