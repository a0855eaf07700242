// One spring point of a soft body: a point in world space that chases a target on a damped spring.
// The motion is counted in physics steps, not seconds: Velocity is world units per step.
#pragma once

#include "core/Types.hpp"

#include <cmath>

namespace Quillbeam::Gameplay {

struct SoftBodyVertex {
    int ID = 0;
    Kiln::Vec3 Vertex{0, 0, 0};   // the vertex's local position when the record was made
    Kiln::Vec3 Position{0, 0, 0}; // the spring point, world space
    Kiln::Vec3 Velocity{0, 0, 0};
    Kiln::Vec3 Force{0, 0, 0};

    // Below this length of (Velocity + Force + Force / m) the point snaps onto its target.
    static constexpr float RestThreshold = 0.001f;
    // The squared lengths whose square root is below RestThreshold are exactly those below this: the
    // smallest float whose correctly rounded square root reaches the threshold (just under 0.001^2). So
    // the test needs no square root and gives the same answer for every input.
    static constexpr float RestSquaredLength = 0x1.0c6f7ap-20f;

    SoftBodyVertex(int id, const Kiln::Vec3& vertex, const Kiln::Vec3& position)
        : ID(id), Vertex(vertex), Position(position) {}

    // One step toward target with mass m, stiffness s and damping d (the share of speed kept):
    //   Force = (target - Position) * s;  Velocity = (Velocity + Force / m) * d;  Position += Velocity;
    //   and onto the target when |Velocity + Force + Force / m| < RestThreshold.
    // Written out per component and inline, since a soft body runs it for every vertex at every physics
    // step; the arithmetic is the vector form's, operation for operation.
    void Shake(const Kiln::Vec3& target, float m, float s, float d) {
        const float fx = (target.x - Position.x) * s;
        const float fy = (target.y - Position.y) * s;
        const float fz = (target.z - Position.z) * s;
        const float ax = fx / m, ay = fy / m, az = fz / m;
        const float vx = (Velocity.x + ax) * d;
        const float vy = (Velocity.y + ay) * d;
        const float vz = (Velocity.z + az) * d;
        Force = {fx, fy, fz};
        Velocity = {vx, vy, vz};
        Position = {Position.x + vx, Position.y + vy, Position.z + vz};
        const float ex = (vx + fx) + ax, ey = (vy + fy) + ay, ez = (vz + fz) + az;
        if ((ex * ex + ey * ey) + ez * ez < RestSquaredLength) {
            Position = target;
        }
    }
};

} // namespace Quillbeam::Gameplay
