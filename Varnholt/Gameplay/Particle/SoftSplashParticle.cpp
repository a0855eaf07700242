/*
 * Spreads one colour over two materials: the main renderer is looked up once at creation, the
 * sub-emitter's again on each write.
 */
#include "Varnholt/Gameplay/Particle/SoftSplashParticle.hpp"

namespace Varnholt::Gameplay::Particle {

void SoftSplashParticle::OnCreate() {
    _mainParticle = GetComponent<Kiln::ParticleSystem>();
    _mainParticleRenderer = _mainParticle ? _mainParticle->Renderer() : nullptr;
}

void SoftSplashParticle::SetColor(const Kiln::Color& color) {
    _color = color;
    if (Kiln::ParticleRenderer* renderer = _mainParticleRenderer.Get()) {
        renderer->GetMaterial().color = color;
    }
    Kiln::ParticleSystem* main = _mainParticle.Get();
    if (!main || main->subEmitters.empty()) {
        return; // a splash without sub-emitters has nothing more to tint
    }
    // Takes the first sub-emitter alone, so a second one would keep its own colour. Its system
    // reference can be empty, hence the check before asking for a renderer.
    Kiln::ParticleSystem* sub = main->subEmitters.front().system.Get();
    if (Kiln::ParticleRenderer* subRenderer = sub ? sub->Renderer() : nullptr) {
        subRenderer->GetMaterial().color = color;
    }
}

void SoftSplashParticle::Play() {
    if (Kiln::ParticleSystem* system = _mainParticle.Get()) {
        system->Play();
    }
}

} // namespace Varnholt::Gameplay::Particle
