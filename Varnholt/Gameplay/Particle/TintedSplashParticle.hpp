// What the hard and the soft splash share: the particle system of their own object and its renderer,
// found at creation, the colour last written, and Play. Writing the colour stores it and tints the
// material of that renderer, the renderer's own, so every particle of the splash takes the colour; a
// kind of splash that tints more (the soft one's droplets) adds that in TintMore.
#pragma once

#include "core/Types.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "runtime/Behaviour.hpp"

namespace Varnholt::Gameplay::Particle {

class TintedSplashParticle : public Kiln::Behaviour {
public:
    const Kiln::Color& Color() const { return _color; }
    void SetColor(const Kiln::Color& color);
    void Play();

    void OnCreate() override;

protected:
    // After the splash's own material took the colour.
    virtual void TintMore(const Kiln::Color& /*color*/) {}
    Kiln::ParticleSystem* MainParticle() const { return _mainParticle.Get(); }

private:
    Kiln::Ref<Kiln::ParticleSystem> _mainParticle;
    Kiln::Ref<Kiln::ParticleRenderer> _mainParticleRenderer;
    Kiln::Color _color{0, 0, 0, 0};
};

} // namespace Varnholt::Gameplay::Particle
