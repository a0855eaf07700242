/*
 * Recolours the listed child systems through their gradients, while Play starts just the system on
 * this object.
 */
#include "Varnholt/Gameplay/Particle/SplashParticle.hpp"

namespace Varnholt::Gameplay::Particle {

void SplashParticle::OnCreate() {
    _mainParticle = GetComponent<Kiln::ParticleSystem>();
}

void SplashParticle::SetColor(const Kiln::Color& color) {
    _color = color;
    for (const Kiln::Ref<Kiln::ParticleSystem>& childRef : _childParticles) {
        Kiln::ParticleSystem* child = childRef.Get();
        if (!child) {
            continue;
        }
        Kiln::Gradient gradient = child->colorOverLifetime.color;
        // Keeps the number of colour keys: a gradient with three gets three identical ones, which
        // leaves no second colour to blend towards. The edit is made on a copy that is then
        // written back.
        std::vector<Kiln::GradientColorKey> colorKeys(gradient.colorKeys.size(),
                                                      Kiln::GradientColorKey{color, 0});
        gradient.SetKeys(std::move(colorKeys), gradient.alphaKeys);
        child->colorOverLifetime.color = std::move(gradient);
    }
}

void SplashParticle::Play() {
    if (Kiln::ParticleSystem* system = _mainParticle.Get()) {
        system->Play();
    }
}

} // namespace Varnholt::Gameplay::Particle
