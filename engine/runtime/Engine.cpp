/*
 * Assembles a world with its systems, hands the world plain pointers to them, and steps everything
 * one frame at a time. Construction registers the systems, mesh loaders and component types, then
 * makes the world current on the thread. A frame takes input and UI first, then physics,
 * navigation, game hooks, timed work, animation and tweens, and ends by removing destroyed objects
 * and applying a pending scene load. The engine owns what it registers, so the destructor empties
 * the world before those members go.
 */
#include "runtime/Engine.hpp"

#include "animation/Animator.hpp"
#include "assets/AssetCache.hpp"
#include "assets/ContentFormat.hpp"
#include "assets/GltfImport.hpp"
#include "navigation/NavMeshFile.hpp"
#include "navigation/NavigationComponents.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "physics/PhysicsComponents.hpp"
#include "render/MeshFile.hpp"
#include "render/RenderComponents.hpp"
#include "scene/ComponentRegistry.hpp"
#include "scene/CurrentWorld.hpp"
#include "services/Attribution.hpp"
#include "services/EventAnalytics.hpp"
#include "services/GeneralAnalytics.hpp"
#include "storage/MemoryStore.hpp"
#include "ui/UiComponents.hpp"

#include <cmath>

namespace Kiln {

namespace {
// A data file under the content root read by its own parser; none when there is no such file.
template <class T, class Parser>
std::shared_ptr<T> LoadContentFile(const ContentRoot& content, std::string_view path, Parser parse) {
    const auto text = content.ReadText(path, ContentRoot::DataExtension);
    if (!text) {
        return nullptr;
    }
    const std::string file = ContentRoot::DisplayName(path, ContentRoot::DataExtension);
    // The display name goes to both the JSON parser and the file's own parser, so either can name
    // the file in its errors.
    return std::make_shared<T>(parse(ContentFormat::Parse(*text, file), file));
}

std::unique_ptr<AnalyticsSink> MakeAnalyticsSink(const std::filesystem::path& dataDirectory) {
    if (dataDirectory.empty()) {
        return std::make_unique<AnalyticsSink>(); // kept in memory only
    }
    return std::make_unique<AnalyticsSink>(dataDirectory / "analytics.jsonl");
}
} // namespace

// Members are built in the order the header declares them, not the order written here: the world
// precedes the systems that take it by reference, the asset cache follows the content root it
// reads, and the analytics sink precedes the three services that write to it. Keep that order when
// adding a member.
Engine::Engine(EngineSetup setup)
    : _identity(std::move(setup.identity)), _sprites(std::move(setup.sprites)),
      _store(setup.store ? std::move(setup.store) : std::make_unique<MemoryStore>()), _screen(setup.screen),
      _timedCalls(_world), _routines(_world), _tweens(_world), _animation(_world), _physics(_world),
      _navigation(_world), _ui(_world), _registry(std::make_unique<ComponentRegistry>()),
      _content(setup.contentRoot), _assets(std::make_unique<AssetCache>(_content)),
      _scenes(_world, *_registry, *_assets), _analyticsSink(MakeAnalyticsSink(setup.dataDirectory)),
      _generalAnalytics(std::make_unique<GeneralAnalytics>(*_analyticsSink)),
      _eventAnalytics(std::make_unique<EventAnalytics>(*_analyticsSink)),
      _attribution(std::make_unique<Attribution>(*_analyticsSink)),
      _haptics(std::make_unique<SilentHaptics>()) {
    if (setup.seed) {
        _world.Random().Seed(*setup.seed);
    }
    RegisterSystems();
    RegisterMeshes();
    RegisterRenderComponents(*_registry);
    RegisterPhysicsComponents(*_registry);
    RegisterUiComponents(*_registry);
    RegisterNavigationComponents(*_registry);
    _registry->Register<Animator>();
    _registry->Register<ParticleSystem>();
    _registry->Register<ParticleRenderer>();
    _configs.Use(_assets.get());
    CurrentWorld::Set(&_world);
}

Engine::~Engine() {
    {
        // Components may reach systems, and their world's instances, while they are torn down: the scene
        // goes first, with this world current.
        CurrentWorld::Scope current(_world);
        _world.Clear();
    }
    // An engine built later on this thread may have made its own world current; that one is left
    // in place.
    if (CurrentWorld::Get() == &_world) {
        CurrentWorld::Set(nullptr);
    }
}

void Engine::RegisterSystems() {
    _world.SetSystem<ApplicationIdentity>(&_identity);
    _world.SetSystem<Kiln::Input>(&_input);
    _world.SetSystem<Kiln::UISystem>(&_ui);
    _world.SetSystem<Clock>(&_clock);
    _world.SetSystem<Kiln::Screen>(&_screen);
    _world.SetSystem<KeyValueStore>(_store.get());
    _world.SetSystem<Kiln::TweenSystem>(&_tweens);
    _world.SetSystem<Kiln::RenderSettings>(&_render);
    _world.SetSystem<SpriteSheet>(&_sprites);
    _world.SetSystem<AssetCache>(_assets.get());
    _world.SetSystem<ConfigAssets>(&_configs);
    _world.SetSystem<ComponentRegistry>(_registry.get());
    _world.SetSystem<GeneralAnalytics>(_generalAnalytics.get());
    _world.SetSystem<EventAnalytics>(_eventAnalytics.get());
    _world.SetSystem<Attribution>(_attribution.get());
    _world.SetSystem<AnalyticsSink>(_analyticsSink.get());
    _world.SetSystem<PauseControl>(&_pause);
    _world.SetSystem<Kiln::Haptics>(_haptics.get());
}

void Engine::SetHaptics(std::unique_ptr<Kiln::Haptics> haptics) {
    _haptics = haptics ? std::move(haptics) : std::make_unique<SilentHaptics>();
    // The assignment above has destroyed the previous motor, so the world's plain pointer to it
    // must be replaced here.
    _world.SetSystem<Kiln::Haptics>(_haptics.get());
}

// Mesh fields name a primitive or a mesh file under the content root (both come from the mesh library);
// navigation mesh files are read by their own parser.
void Engine::RegisterMeshes() {
    _meshes.SetFileLoader([this](std::string_view path) -> std::shared_ptr<const Mesh> {
        if (GltfImport::Handles(path)) { // a glTF file is named with its extension
            const auto bytes = _content.ReadText(path, "");
            return bytes ? std::make_shared<const Mesh>(GltfImport::Import(*bytes, path)) : nullptr;
        }
        return LoadContentFile<const Mesh>(_content, path, &MeshFile::Parse);
    });
    _assets->RegisterLoader(typeid(Mesh), [this](std::string_view path) -> std::shared_ptr<void> {
        // The loader's return type cannot hold a pointer to const, so the const is cast away for
        // the trip. The mesh is still the library's shared one and must not be changed through
        // this pointer.
        return std::const_pointer_cast<Mesh>(_meshes.Find(path));
    });
    _world.SetSystem<MeshLibrary>(&_meshes);
    _assets->RegisterLoader(
        typeid(WalkableTriangles), [this](std::string_view path) -> std::shared_ptr<void> {
            return LoadContentFile<WalkableTriangles>(_content, path, &NavMeshFile::Parse);
        });
}

void Engine::Frame(float frameTime) {
    CurrentWorld::Scope current(_world);
    // The pause is tested once, at the start: pausing in mid-frame lets that frame finish, and a
    // resume pressed during a paused frame takes effect from the next one.
    if (_pause.Paused()) {
        PausedFrame();
        return;
    }
    FrameTime& time = _world.Time();
    // Time moves on before any hook runs, so everything in this frame reads the same new time.
    time.deltaTime = frameTime;
    time.time += frameTime;
    ++time.frame;

    _input.BeginFrame();
    _ui.Update(_input);
    // First-frame steps run twice: here for objects that appeared since the last frame or in the
    // UI update, so that they are ready for physics, and again below for those created by the
    // physics steps, before the frame hooks run.
    _world.RunFirstFrameSteps();
    RunPhysics(frameTime);
    _world.RunFirstFrameSteps();
    _navigation.Update(frameTime);
    _world.RunFrame();
    _timedCalls.Update();
    _routines.Update();
    _animation.Update(frameTime);
    _tweens.Update(frameTime);
    _world.RunAfterFrame();
    _world.FlushDestroyed();
    // A scene load waits for the very end, so that no update of this frame runs on a scene swapped
    // halfway through.
    _scenes.ApplyPendingLoad();
}

// Input and the UI only: a press on a pause panel's button still lands, and what it destroys or loads
// is applied, but the clock, physics and every game hook stand still.
void Engine::PausedFrame() {
    _input.BeginFrame();
    _ui.Update(_input);
    _world.FlushDestroyed();
    _scenes.ApplyPendingLoad();
}

void Engine::RunPhysics(float frameTime) {
    // The number of steps follows from the frame times, and with zero the loop does nothing. Each
    // step simulates the same fixed length, whatever the frame took.
    const int steps = _stepper.Advance(frameTime);
    FrameTime& time = _world.Time();
    for (int i = 0; i < steps; ++i) {
        // The flag covers both the game's step hooks and the simulation itself, and is down again
        // before the frame hooks run.
        time.inPhysicsStep = true;
        _world.RunPhysicsStep();
        _physics.Step(FixedStepper::Step);
        time.inPhysicsStep = false;
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame(HeadlessFrameTime);
    }
}

void Engine::RunSeconds(double seconds) {
    // Rounding matters: 1/60 as a float is slightly too large, so 1 second divides to just under
    // 60 and truncation would run 59 frames. A part frame goes to the nearest whole one: 0.51 s is
    // 30.6 frames and runs 31.
    RunFrames(static_cast<int>(std::lround(seconds / HeadlessFrameTime)));
}

} // namespace Kiln
