/*
 * Tells a component registry and an asset cache which C++ types the game's content may use. Three
 * local helpers each cover one source of types (the engine's optional modules, the framework, the
 * game), and the public function runs them around the framework's own two registration calls, then
 * adds the pool and the asset kinds. No state is kept here: both references are passed straight
 * through. A new component type needs its include and a Register line in the helper for its
 * source.
 */
#include "Varnholt/Registration/RegisterGameComponents.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Data/CameraStateData.hpp"
#include "Quillbeam/Gameplay/Base/ColorableObject.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Quillbeam/Registration/RegisterControllers.hpp"
#include "Quillbeam/Registration/RegisterFrameworkPieces.hpp"
#include "Quillbeam/UI/Debug/FPSCounter.hpp"
#include "Quillbeam/UI/Game/HintPanel.hpp"
#include "Quillbeam/UI/Game/LevelBar.hpp"
#include "Quillbeam/UI/Game/LevelProgressBar.hpp"
#include "Quillbeam/UI/Game/ProgressBar.hpp"
#include "Quillbeam/UI/Gesture/TapGestureRotation.hpp"
#include "Quillbeam/UI/UIObject.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/FinishObjective.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/GameObjective.hpp"
#include "Varnholt/Gameplay/Giftbox.hpp"
#include "Varnholt/Gameplay/Level.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "Varnholt/Gameplay/Particle/CoinParticle.hpp"
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"
#include "Varnholt/Gameplay/Particle/SoftSplashParticle.hpp"
#include "Varnholt/Gameplay/Particle/SplashParticle.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Model/MultiplierStackSlot.hpp"
#include "Varnholt/UI/CompletionTally.hpp"
#include "Varnholt/UI/PausePanel.hpp"
#include "Varnholt/UI/PopIn.hpp"
#include "Varnholt/UI/UICount.hpp"
#include "Varnholt/UI/UIValue.hpp"
#include "animation/Animator.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"

namespace Varnholt {

namespace {

// The engine's constructor leaves these two modules out.
void RegisterEngineExtras(Kiln::ComponentRegistry& registry) {
    registry.Register<Kiln::Animator>();
    registry.Register<Kiln::ParticleSystem>();
    registry.Register<Kiln::ParticleRenderer>();
}

// The alias is local to this function, and its leading :: starts the lookup at global scope, so a
// Quillbeam namespace nested in Varnholt could not be picked up instead.
void RegisterFramework(Kiln::ComponentRegistry& registry) {
    namespace Q = ::Quillbeam;
    registry.Register<Q::Gameplay::Camera::CameraScript>();
    registry.Register<Q::Gameplay::DestructiveObject>();
    registry.Register<Q::Gameplay::Base::ColorableObject>();
    registry.Register<Q::UI::UIObject>();
    registry.Register<Q::UI::Game::HintPanel>();
    registry.Register<Q::UI::Game::LevelBar>();
    registry.Register<Q::UI::Game::LevelProgressBar>();
    registry.Register<Q::UI::Game::ProgressBar>();
    registry.Register<Q::UI::Gesture::TapGestureRotation>();
    registry.Register<Q::UI::Debug::FPSCounter>();
}

// These names resolve inside Varnholt, so UI::UICount here is Varnholt::UI::UICount, while the
// framework's UI types are reached through the Q alias above. Keep the two lists apart: a
// framework type written here without its own namespace would be looked up among the game's.
void RegisterGame(Kiln::ComponentRegistry& registry) {
    registry.Register<Manager::GameManager>();
    registry.Register<Manager::UIManager>();
    registry.Register<UI::UICount>();
    registry.Register<UI::UIValue>();
    registry.Register<UI::PausePanel>();
    registry.Register<UI::CompletionTally>();
    registry.Register<UI::PopIn>();
    registry.Register<Model::MultiplierStackSlot>();
    registry.Register<Gameplay::Level>();
    registry.Register<Gameplay::Player>();
    registry.Register<Gameplay::PlayerMovement>();
    registry.Register<Gameplay::Multiplier>();
    registry.Register<Gameplay::Teeth>();
    registry.Register<Gameplay::FracturedObject>();
    registry.Register<Gameplay::Giftbox>();
    registry.Register<Gameplay::GameObjective>();
    registry.Register<Gameplay::FinishObjective>();
    // Register takes the type as its template argument, so each splash variant has its own line
    // next to SplashParticle.
    registry.Register<Gameplay::Particle::SplashParticle>();
    registry.Register<Gameplay::Particle::HardSplashParticle>();
    registry.Register<Gameplay::Particle::SoftSplashParticle>();
    registry.Register<Gameplay::Particle::CoinParticle>();
}

} // namespace

void RegisterGameComponents(Kiln::ComponentRegistry& registry, Kiln::AssetCache& assets) {
    RegisterEngineExtras(registry);
    RegisterFramework(registry);
    // The framework's two functions also get the asset cache, unlike the local helpers, which add
    // only components.
    Quillbeam::RegisterFrameworkPieces(registry, assets);
    Quillbeam::RegisterControllers(registry, assets);
    RegisterGame(registry);
    // The pool belongs to neither the framework nor the game namespace, so it is registered here
    // directly.
    registry.Register<Driftmark::Gameplay::ObjectPooler>();
    // Asset kinds go to the cache and not to the registry. One comes from the framework's data
    // types, the other from the game's own.
    assets.RegisterKind<Quillbeam::Data::CameraStateData>();
    assets.RegisterKind<Data::GameData>();
}

} // namespace Varnholt
