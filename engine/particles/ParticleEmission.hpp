// How a playing system makes particles: a steady rate per second of play time, and bursts.
#pragma once

#include "particles/ParticleBurst.hpp"
#include "scene/Fields.hpp"

#include <vector>

namespace Kiln {

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10; // particles per second
    std::vector<ParticleBurst> bursts;

    static auto Fields() {
        return FieldList(Field("enabled", &ParticleEmission::enabled),
                         Field("rateOverTime", &ParticleEmission::rateOverTime),
                         Field("bursts", &ParticleEmission::bursts));
    }
};

} // namespace Kiln
