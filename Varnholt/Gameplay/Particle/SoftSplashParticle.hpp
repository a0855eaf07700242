// A splash in two layers: writing its colour tints the material of its particle system's renderer and
// that of the renderer of its first sub-emitter's system, so the droplets it sets off match it.
#pragma once

#include "core/Types.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "runtime/Behaviour.hpp"

namespace Varnholt::Gameplay::Particle {

class SoftSplashParticle : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "SoftSplashParticle";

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
