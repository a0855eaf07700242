// The splash a bitten part bursts into: writing its colour tints the material of its particle system's
// renderer, the renderer's own, so every particle of this splash takes the colour.
#pragma once

#include "core/Types.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "runtime/Behaviour.hpp"

namespace Varnholt::Gameplay::Particle {

class HardSplashParticle : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "HardSplashParticle";

    const Kiln::Color& Color() const { return _color; }
    void SetColor(const Kiln::Color& color);
    void Play();

    void OnCreate() override;

private:
    Kiln::Ref<Kiln::ParticleSystem> _mainParticle;
    Kiln::Ref<Kiln::ParticleRenderer> _mainParticleRenderer;
    Kiln::Color _color{0, 0, 0, 0};
};

} // namespace Varnholt::Gameplay::Particle
