// A coin burst, taken from the pool by a breakable object that pays coins. It keeps the last place its
// particle was seen alive; when its particle system has stopped it launches one coin image on the HUD,
// from that place on screen to the coin counter, and the counter goes up by one when the coin arrives.
//
// Every play of the burst pays exactly one coin. The burst is not returned to the pool: it stays where
// it is until the pool hands it out again. When the pool hands it out while its play has not stopped yet
// (more bursts alive at once than the pool holds), the replay would fold into the running play and its
// coin would be lost, so the owed coin is launched at that moment instead, from where the burst now is.
//
// Without a HUD to fly over (no camera rig, coin image, panel or target) the coin is added at once.
#pragma once

#include "Driftmark/Interfaces/IPooledObject.hpp"
#include "core/Types.hpp"
#include "particles/Particle.hpp"
#include "particles/ParticleStopListener.hpp"
#include "particles/ParticleSystem.hpp"
#include "runtime/Behaviour.hpp"

#include <array>

namespace Varnholt::Gameplay::Particle {

class CoinParticle : public Kiln::Behaviour,
                     public Kiln::ParticleStopListener,
                     public Driftmark::Interfaces::IPooledObject {
public:
    static constexpr std::string_view TypeName = "CoinParticle";
    static constexpr float CoinFlightSeconds = 0.5f;

    void OnCreate() override;
    void OnAfterFrame() override;
    void OnParticleSystemStopped(Kiln::ParticleSystem& system) override;
    void OnSpawn() override;

private:
    void LaunchCoin();

    Kiln::Ref<Kiln::ParticleSystem> _particleSystem;
    std::array<Kiln::Particle, 1> _particles{};
};

} // namespace Varnholt::Gameplay::Particle
