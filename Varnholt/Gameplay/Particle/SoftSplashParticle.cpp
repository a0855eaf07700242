#include "Varnholt/Gameplay/Particle/SoftSplashParticle.hpp"

namespace Varnholt::Gameplay::Particle {

void SoftSplashParticle::TintMore(const Kiln::Color& color) {
    Kiln::ParticleSystem* main = MainParticle();
    if (!main || main->subEmitters.empty()) {
        return; // a splash without sub-emitters has nothing more to tint
    }
    Kiln::ParticleSystem* sub = main->subEmitters.front().system.Get();
    if (Kiln::ParticleRenderer* subRenderer = sub ? sub->Renderer() : nullptr) {
        subRenderer->GetMaterial().color = color;
    }
}

} // namespace Varnholt::Gameplay::Particle
