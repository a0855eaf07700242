/*
 * Looks up the particle system and its renderer once at creation; later colour writes and plays go
 * through those references and skip whichever is absent.
 */
#include "Varnholt/Gameplay/Particle/TintedSplashParticle.hpp"

namespace Varnholt::Gameplay::Particle {

void TintedSplashParticle::OnCreate() {
    _mainParticle = GetComponent<Kiln::ParticleSystem>();
    _mainParticleRenderer = _mainParticle ? _mainParticle->Renderer() : nullptr;
}

void TintedSplashParticle::SetColor(const Kiln::Color& color) {
    _color = color;
    if (Kiln::ParticleRenderer* renderer = _mainParticleRenderer.Get()) {
        renderer->GetMaterial().color = color;
    }
    // Reached even without a renderer, so overrides need their own checks.
    TintMore(color);
}

void TintedSplashParticle::Play() {
    if (Kiln::ParticleSystem* system = _mainParticle.Get()) {
        system->Play();
    }
}

} // namespace Varnholt::Gameplay::Particle
