/*
 * Advances a spring point by its freshly damped velocity; a snap moves only Position, so Velocity
 * and Force keep small remainders.
 */
#include "Quillbeam/Gameplay/SoftBodyVertex.hpp"

#include <glm/geometric.hpp>

namespace Quillbeam::Gameplay {

void SoftBodyVertex::Shake(const Kiln::Vec3& target, float m, float s, float d) {
    Force = (target - Position) * s;
    Velocity = (Velocity + Force / m) * d;
    Position += Velocity;
    if (glm::length(Velocity + Force + Force / m) < RestThreshold) {
        Position = target;
    }
}

} // namespace Quillbeam::Gameplay
