#include "Varnholt/Gameplay/Particle/CoinParticle.hpp"

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "core/Saturating.hpp"
#include "render/Camera.hpp"
#include "tween/TweenSystem.hpp"

namespace Varnholt::Gameplay::Particle {
namespace {

void AddCoin() {
    Manager::UIManager* ui = Manager::UIManager::Instance();
    if (UI::UIValue* bar = ui ? ui->uiCoinBar.Get() : nullptr) {
        bar->SetValue(Kiln::SaturatingAdd(bar->Value(), 1));
        const int total = bar->Value();
        Events::GameEvents::Announce(bar->World(), [&](Events::GameEventListener& l) { l.OnCoin(total); });
    }
}

} // namespace

void CoinParticle::OnCreate() {
    _particleSystem = GetComponent<Kiln::ParticleSystem>();
}

void CoinParticle::OnAfterFrame() {
    Kiln::ParticleSystem* system = _particleSystem.Get();
    if (!system) {
        return;
    }
    // Only the oldest live particle fits; with none alive the buffer keeps its last sight.
    system->GetParticles(_particles.data(), static_cast<int>(_particles.size()));
}

void CoinParticle::OnParticleSystemStopped(Kiln::ParticleSystem& /*system*/) {
    LaunchCoin();
}

void CoinParticle::OnSpawn() {
    // A play that has not stopped still owes its coin; a replay now would fold into it.
    const Kiln::ParticleSystem* system = _particleSystem.Get();
    if (system && !system->IsStopped()) {
        LaunchCoin();
    }
}

void CoinParticle::LaunchCoin() {
    Manager::UIManager* ui = Manager::UIManager::Instance();
    auto* rig = Quillbeam::Gameplay::Camera::CameraScript::Instance();
    Kiln::Camera* camera = rig ? rig->Camera() : nullptr;
    Kiln::TweenSystem* tweens = World().System<Kiln::TweenSystem>();
    const Kiln::SceneObject* prefab = ui ? ui->uiCoinPrefab.Get() : nullptr;
    const Kiln::SceneObject* target = ui ? ui->uiCoinImage.Get() : nullptr;
    Quillbeam::UI::UIObject* panel = ui ? ui->gamePanel.Get() : nullptr;
    if (!camera || !tweens || !prefab || !target || !panel) {
        AddCoin(); // nothing to fly across: the coin still counts
        return;
    }
    const Kiln::Vec3 world = Transform().TransformPoint(_particles[0].position);
    const Kiln::Vec3 screen = camera->WorldToScreenPoint(world);
    Kiln::SceneObject& uiCoin = World().Copy(*prefab, screen, Kiln::QuatIdentity, &panel->Transform());
    // The coin's reference and nothing more: a call this small is held without allocating.
    const Kiln::ObjectRef coinRef = &uiCoin;
    tweens->Move(uiCoin, target->Transform().Position(), CoinFlightSeconds,
                 Kiln::TweenOptions().OnComplete([coinRef] {
                     AddCoin();
                     if (Kiln::SceneObject* arrived = coinRef.Get()) {
                         arrived->World().Destroy(*arrived);
                     }
                 }));
}

} // namespace Varnholt::Gameplay::Particle
