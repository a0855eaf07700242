// A running world with every engine system, stepped frame by frame in the documented order (see
// docs/conventions.md, "Frame order"). The surroundings are injected through EngineSetup: the seed,
// the key-value store, the content folder, the data folder, the application's identity (its names
// and its attribution token setting, a world system for whoever needs them) and its sprite sheet (the
// images its content names, also a world system). Tests, the headless program, the window and the
// browser all drive the game through one of these.
//
// Engines do not share state: each may run on a thread of its own, several at once. The thread that builds
// an engine has its world current (scene/CurrentWorld.hpp) until another engine is built there or this one
// goes; every frame, scene load and teardown makes the engine's own world current while it runs.
//
// The parts that read or write JSON (the component registry, the asset cache and the analytics services) are
// held here by pointer and only named, so that this header, which every host and tool sees, stays free of the
// JSON library: a source that uses one of them includes its header.
#pragma once

#include "animation/AnimationSystem.hpp"
#include "assets/ConfigAssets.hpp"
#include "assets/ContentRoot.hpp"
#include "assets/SceneManager.hpp"
#include "core/ApplicationIdentity.hpp"
#include "input/Input.hpp"
#include "input/Screen.hpp"
#include "navigation/NavigationSystem.hpp"
#include "physics/PhysicsSystem.hpp"
#include "render/MeshLibrary.hpp"
#include "render/RenderSettings.hpp"
#include "render/SpriteSheet.hpp"
#include "runtime/WorldClock.hpp"
#include "scene/World.hpp"
#include "services/Haptics.hpp"
#include "storage/KeyValueStore.hpp"
#include "time/FixedStepper.hpp"
#include "time/PauseControl.hpp"
#include "time/Routines.hpp"
#include "time/TimedCalls.hpp"
#include "tween/TweenSystem.hpp"
#include "ui/UISystem.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Kiln {

class AnalyticsSink;
class AssetCache;
class Attribution;
class ComponentRegistry;
class EventAnalytics;
class GeneralAnalytics;

struct EngineSetup {
    std::optional<std::uint64_t> seed;    // none: every run differs
    std::unique_ptr<KeyValueStore> store; // none: an in-memory store
    std::filesystem::path contentRoot;    // empty: no content (tests that build scenes in code)
    std::filesystem::path dataDirectory;  // empty: analytics are kept in memory only
    Kiln::Screen screen;                  // the headless portrait screen unless a backend says otherwise
    ApplicationIdentity identity;         // who the program is; the engine has no name of its own
    SpriteSheet sprites;                  // the images content names; none: no sprite has a name
};

class Engine {
public:
    static constexpr float HeadlessFrameTime = 1.0f / 60.0f;

    explicit Engine(EngineSetup setup = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Kiln::World& World() { return _world; }
    Kiln::Input& Input() { return _input; }
    Kiln::Screen& Screen() { return _screen; }
    Kiln::TimedCalls& TimedCalls() { return _timedCalls; }
    Kiln::Routines& Routines() { return _routines; }
    Kiln::TweenSystem& Tweens() { return _tweens; }
    Kiln::PhysicsSystem& Physics() { return _physics; }
    Kiln::NavigationSystem& Navigation() { return _navigation; }
    Kiln::UISystem& UI() { return _ui; }
    Kiln::RenderSettings& Render() { return _render; }
    MeshLibrary& Meshes() { return _meshes; }
    KeyValueStore& Store() { return *_store; }
    Kiln::Random& Random() { return _world.Random(); }
    ComponentRegistry& Registry() { return *_registry; }
    AssetCache& Assets() { return *_assets; }
    // This world's configuration assets (its source is Assets() unless a test installs another).
    ConfigAssets& Configs() { return _configs; }
    SceneManager& Scenes() { return _scenes; }
    AnalyticsSink& Analytics() { return *_analyticsSink; }
    PauseControl& Pause() { return _pause; }
    Kiln::Haptics& Haptics() { return *_haptics; }
    const ApplicationIdentity& Identity() const { return _identity; }
    const SpriteSheet& Sprites() const { return _sprites; }
    // A backend's vibration motor (none: a silent one). Also reachable as the world's Haptics system.
    void SetHaptics(std::unique_ptr<Kiln::Haptics> haptics);

    // One frame of `frameTime` seconds; while paused, only input and the UI run and no time passes.
    void Frame(float frameTime);
    // Headless frames of exactly 1/60 s.
    void RunFrames(int count);
    void RunSeconds(double seconds);

private:
    void RegisterSystems();
    void RegisterMeshes();
    void RunPhysics(float frameTime);
    void PausedFrame();

    Kiln::World _world;
    ApplicationIdentity _identity;
    SpriteSheet _sprites;
    std::unique_ptr<KeyValueStore> _store;
    Kiln::Screen _screen;
    WorldClock _clock{_world};
    Kiln::Input _input;
    Kiln::TimedCalls _timedCalls;
    Kiln::Routines _routines;
    Kiln::TweenSystem _tweens;
    Kiln::AnimationSystem _animation;
    Kiln::PhysicsSystem _physics;
    Kiln::NavigationSystem _navigation;
    Kiln::UISystem _ui;
    Kiln::RenderSettings _render;
    std::unique_ptr<ComponentRegistry> _registry;
    ContentRoot _content;
    MeshLibrary _meshes;
    std::unique_ptr<AssetCache> _assets;
    ConfigAssets _configs; // after the cache it reads from
    SceneManager _scenes;
    std::unique_ptr<AnalyticsSink> _analyticsSink;
    std::unique_ptr<GeneralAnalytics> _generalAnalytics;
    std::unique_ptr<EventAnalytics> _eventAnalytics;
    std::unique_ptr<Attribution> _attribution;
    FixedStepper _stepper;
    PauseControl _pause;
    std::unique_ptr<Kiln::Haptics> _haptics;
};

} // namespace Kiln
