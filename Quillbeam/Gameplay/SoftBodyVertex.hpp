// One spring point of a soft body: a point in world space that chases a target on a damped spring.
// The motion is counted in physics steps, not seconds: Velocity is world units per step.
#pragma once

#include "core/Types.hpp"

namespace Quillbeam::Gameplay {

struct SoftBodyVertex {
    int ID = 0;
    Kiln::Vec3 Vertex{0, 0, 0};   // the vertex's local position when the record was made
    Kiln::Vec3 Position{0, 0, 0}; // the spring point, world space
    Kiln::Vec3 Velocity{0, 0, 0};
    Kiln::Vec3 Force{0, 0, 0};

    // Below this length of (Velocity + Force + Force / m) the point snaps onto its target.
    static constexpr float RestThreshold = 0.001f;

    SoftBodyVertex(int id, const Kiln::Vec3& vertex, const Kiln::Vec3& position)
        : ID(id), Vertex(vertex), Position(position) {}

    // One step toward target with mass m, stiffness s and damping d (the share of speed kept).
    void Shake(const Kiln::Vec3& target, float m, float s, float d);
};

} // namespace Quillbeam::Gameplay
