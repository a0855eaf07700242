// One live particle, as a particle system simulates it and hands it out.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

struct Particle {
    Vec3 position{0, 0, 0}; // in the system's own local space when read through GetParticles
    Vec3 velocity{0, 0, 0}; // units per second, in the same space as the position
    Color startColor = Colors::White;
    Color color = Colors::White; // the start colour times the colour over lifetime, at the current age
    float size = 1;
    float startLifetime = 0;
    float remainingLifetime = 0;

    // How far through its life the particle is, from 0 at birth to 1 at its end.
    float LifeFraction() const {
        if (startLifetime <= 0) {
            return 1;
        }
        const float f = 1 - remainingLifetime / startLifetime;
        return f < 0 ? 0 : (f > 1 ? 1 : f);
    }
};

} // namespace Kiln
