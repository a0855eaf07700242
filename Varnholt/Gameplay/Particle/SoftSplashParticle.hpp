// A splash in two layers: writing its colour tints the material of its particle system's renderer
// (TintedSplashParticle) and that of the renderer of its first sub-emitter's system, so the droplets it
// sets off match it.
#pragma once

#include "Varnholt/Gameplay/Particle/TintedSplashParticle.hpp"

namespace Varnholt::Gameplay::Particle {

class SoftSplashParticle final : public TintedSplashParticle {
public:
    static constexpr std::string_view TypeName = "SoftSplashParticle";

protected:
    void TintMore(const Kiln::Color& color) override;
};

} // namespace Varnholt::Gameplay::Particle
