// Implemented by a component that wants to know when the particle system on its own object has
// finished: it stopped emitting (its duration ran out, or it was stopped) and its last particle died.
#pragma once

namespace Kiln {

class ParticleSystem;

class ParticleStopListener {
public:
    virtual ~ParticleStopListener() = default;
    virtual void OnParticleSystemStopped(ParticleSystem& system) = 0;
};

} // namespace Kiln
