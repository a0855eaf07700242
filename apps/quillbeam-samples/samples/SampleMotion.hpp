// Scripted motion for the samples: a step of at most maxDelta toward a goal, landing on it exactly.
#pragma once

#include "core/Types.hpp"

#include <glm/geometric.hpp>

inline Kiln::Vec3 StepToward(const Kiln::Vec3& current, const Kiln::Vec3& goal, float maxDelta) {
    const Kiln::Vec3 delta = goal - current;
    const float distance = glm::length(delta);
    return distance <= maxDelta || distance == 0 ? goal : current + delta * (maxDelta / distance);
}
