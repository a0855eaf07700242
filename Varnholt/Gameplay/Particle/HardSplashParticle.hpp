// The splash a bitten part bursts into: writing its colour tints the material of its particle system's
// renderer, the renderer's own, so every particle of this splash takes the colour (TintedSplashParticle).
#pragma once

#include "Varnholt/Gameplay/Particle/TintedSplashParticle.hpp"

namespace Varnholt::Gameplay::Particle {

class HardSplashParticle final : public TintedSplashParticle {
public:
    static constexpr std::string_view TypeName = "HardSplashParticle";
};

} // namespace Varnholt::Gameplay::Particle
