// A splash made of several particle systems: writing its colour gives every listed child system a
// constant colour over its particles' lives (each of its gradient's colour keys becomes the colour),
// while the gradient's alpha keys, the designed fade, stay as they were.
#pragma once

#include "core/Types.hpp"
#include "particles/ParticleSystem.hpp"
#include "runtime/Behaviour.hpp"

#include <vector>

namespace Varnholt::Gameplay::Particle {

class SplashParticle : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "SplashParticle";

    const Kiln::Color& Color() const { return _color; }
    void SetColor(const Kiln::Color& color);
    void Play();

    void OnCreate() override;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("_childParticles", &SplashParticle::_childParticles));
    }

private:
    std::vector<Kiln::Ref<Kiln::ParticleSystem>> _childParticles;
    Kiln::Ref<Kiln::ParticleSystem> _mainParticle;
    Kiln::Color _color{0, 0, 0, 0};
};

} // namespace Varnholt::Gameplay::Particle
