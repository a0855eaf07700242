/*
 * Looks up the particle system and its renderer once at creation; tinting and playing then work
 * from the stored references.
 */
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"

namespace Varnholt::Gameplay::Particle {

void HardSplashParticle::OnCreate() {
    _mainParticle = GetComponent<Kiln::ParticleSystem>();
    _mainParticleRenderer = _mainParticle ? _mainParticle->Renderer() : nullptr;
}

// The colour is stored even without a renderer, so Color() returns the last value written.
void HardSplashParticle::SetColor(const Kiln::Color& color) {
    _color = color;
    if (Kiln::ParticleRenderer* renderer = _mainParticleRenderer.Get()) {
        renderer->GetMaterial().color = color;
    }
}

void HardSplashParticle::Play() {
    if (Kiln::ParticleSystem* system = _mainParticle.Get()) {
        system->Play();
    }
}

} // namespace Varnholt::Gameplay::Particle
