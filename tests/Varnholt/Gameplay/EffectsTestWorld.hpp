// A tiny world for the effects tests: a running engine (see EngineTestWorld), a configuration asset with
// a known splash probability, the HUD the flying coins need (UI manager, game panel, coin image and
// template, coin bar), a camera rig, and an object pool holding splash and coin-burst copies.
//
// The coin burst template emits one burst of `particlesPerCoinBurst` particles at the start of a play and
// nothing else, so a play of duration d stops a frame or so after d. Step() runs one engine frame;
// StepWatching() also runs a check at the end of the frame's per-frame updates, for tests that look at
// what those updates made before the frame's timed calls, routines and tweens move it.
#pragma once

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Support/FlowContent.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/Objective.hpp"
#include "Varnholt/Gameplay/Particle/CoinParticle.hpp"
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/UI/UIValue.hpp"
#include "core/Log.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "render/Camera.hpp"
#include "render/MeshRenderer.hpp"
#include "runtime/Behaviour.hpp"
#include "support/EngineTestWorld.hpp"

#include <functional>
#include <string>
#include <vector>

namespace EffectsTesting {

// An objective that only holds its breakable object and its time: the eating itself is not under test.
class TimedObjective : public Varnholt::Gameplay::Objective {
protected:
    void OnPlayerEnterObjective() override {}
    void OnDestroyTooth() override {}
    Kiln::Routine StartObjective() override { co_return; }
};

// Runs a test's check in its per-frame update. It is made when a test first watches a frame, after the
// scene it watches, so it runs after that scene's per-frame updates.
class FrameWatcher : public Kiln::Behaviour {
public:
    std::function<void()> check;
    void OnFrame() override {
        if (check) {
            check();
        }
    }
};

struct EffectsLayout {
    float splashParticleProbability = 1;
    int splashPoolSize = 4;
    int coinPoolSize = 8;
    int particlesPerCoinBurst = 3;
    std::uint64_t seed = 11;
};

class EffectsTestWorld : public TestSupport::EngineTestWorld {
public:
    static constexpr Kiln::Vec3 CoinIconPosition{900, 1800, 0};

    explicit EffectsTestWorld(EffectsLayout layout = {}) : EngineTestWorld(layout.seed), _layout(layout) {
        content.WriteAsset("Varnholt/Resources/GameData",
                           R"({"objectiveSettings": {"splashParticleProbability": )" +
                               std::to_string(layout.splashParticleProbability) + "}}");
        content.Install(world);
        BuildTemplates();
        BuildScene();
        Step(); // the pool fills before the first frame
    }
    // The scene goes while the content and the log capture are still there.
    ~EffectsTestWorld() { world.Clear(); }

    // One frame in which `check` runs once the frame's per-frame updates are done, before its timed
    // calls, routines and tweens.
    void StepWatching(const std::function<void()>& check) {
        if (!_watcher) {
            _watcher = &world.CreateObject("Frame Watcher").AddComponent<FrameWatcher>();
        }
        _watcher->check = check;
        Step();
        _watcher->check = nullptr;
    }

    // A breakable object of type T with one part per position, each part carrying a mesh renderer with
    // materials of the given main colours. With time >= 0 it stands under an objective of that time,
    // and the objective initialises it in the frame run here; otherwise it is left uninitialised.
    // `configure` sets the object's fields before its creation step.
    template <class T = Varnholt::Gameplay::FracturedObject>
    T& MakeBreakable(const std::vector<Kiln::Vec3>& partPositions, float time = 4,
                     const std::vector<Kiln::Color>& colors = {Kiln::Colors::Red},
                     const std::function<void(T&)>& configure = {}) {
        world.BeginBatch();
        Kiln::Transform* parent = nullptr;
        if (time >= 0) {
            Kiln::SceneObject& holder = world.CreateObject("Objective");
            holder.AddComponent<TimedObjective>().time = time;
            parent = &holder.Transform();
        }
        Kiln::SceneObject& root = world.CreateObject("Breakable", parent);
        T& broken = root.AddComponent<T>();
        for (std::size_t i = 0; i < partPositions.size(); ++i) {
            Kiln::SceneObject& part = world.CreateObject("Part " + std::to_string(i), &root.Transform());
            part.Transform().SetPosition(partPositions[i]);
            std::vector<Kiln::Material> materials;
            materials.reserve(colors.size());
            for (const Kiln::Color& color : colors) {
                materials.emplace_back("lit", color);
            }
            part.AddComponent<Kiln::MeshRenderer>().SetMaterials(std::move(materials));
        }
        if (configure) {
            configure(broken);
        }
        world.EndBatch();
        Step();
        return broken;
    }

    // The coin images on the HUD, flying or not yet destroyed.
    int FlyingCoins() const {
        int count = 0;
        for (const Kiln::Transform* child : gamePanel->Transform().Children()) {
            count += child->Object().Name() == "UI Coin" && !child->Object().IsDestroyQueued();
        }
        return count;
    }
    int CoinTotal() const { return coinBar->Value(); }
    Kiln::SceneObject* SplashCopy(int index) const { return PoolCopy("Splash", index); }
    Kiln::SceneObject* CoinCopy(int index) const { return PoolCopy("Coin Burst", index); }

    FlowTesting::FlowContent content;
    Kiln::LogCapture log;

    Kiln::SceneObject* splashTemplate = nullptr;
    Kiln::SceneObject* coinBurstTemplate = nullptr;
    Kiln::SceneObject* coinImageTemplate = nullptr;
    Driftmark::Gameplay::ObjectPooler* pooler = nullptr;
    Varnholt::Manager::UIManager* ui = nullptr;
    Quillbeam::UI::UIObject* gamePanel = nullptr;
    Varnholt::UI::UIValue* coinBar = nullptr;
    Kiln::SceneObject* coinIcon = nullptr;
    Kiln::Camera* camera = nullptr;

private:
    Kiln::SceneObject* PoolCopy(const std::string& name, int index) const {
        int seen = 0;
        for (Kiln::Transform* child : pooler->Transform().Children()) {
            if (child->Object().Name() == name && seen++ == index) {
                return &child->Object();
            }
        }
        return nullptr;
    }

    void BuildTemplates() {
        splashTemplate = &world.CreateTemplate("Splash");
        auto& splashSystem = splashTemplate->AddComponent<Kiln::ParticleSystem>();
        splashSystem.playOnAwake = false;
        splashSystem.loop = false;
        splashSystem.maxParticles = 16;
        splashTemplate->AddComponent<Kiln::ParticleRenderer>().SetMaterial(Kiln::Material("unlit"));
        splashTemplate->AddComponent<Varnholt::Gameplay::Particle::HardSplashParticle>();

        coinBurstTemplate = &world.CreateTemplate("Coin Burst");
        auto& coinSystem = coinBurstTemplate->AddComponent<Kiln::ParticleSystem>();
        coinSystem.playOnAwake = false;
        coinSystem.loop = false;
        coinSystem.startSpeed = 0;
        coinSystem.maxParticles = 16;
        coinSystem.emission.rateOverTime = 0;
        coinSystem.emission.bursts = {{0, _layout.particlesPerCoinBurst}};
        coinBurstTemplate->AddComponent<Varnholt::Gameplay::Particle::CoinParticle>();

        coinImageTemplate = &world.CreateTemplate("UI Coin");
    }

    void BuildScene() {
        world.BeginBatch();
        Kiln::SceneObject& managers = world.CreateObject("Managers");
        ui = &managers.AddComponent<Varnholt::Manager::UIManager>();
        Kiln::SceneObject& canvas = world.CreateObject("Canvas");
        gamePanel =
            &world.CreateObject("Game Panel", &canvas.Transform()).AddComponent<Quillbeam::UI::UIObject>();
        coinBar = &world.CreateObject("Coin Bar", &canvas.Transform()).AddComponent<Varnholt::UI::UIValue>();
        coinIcon = &world.CreateObject("Coin Icon", &canvas.Transform());
        coinIcon->Transform().SetPosition(CoinIconPosition);
        ui->gamePanel = gamePanel;
        ui->uiCoinBar = coinBar;
        ui->uiCoinImage = coinIcon;
        ui->uiCoinPrefab = coinImageTemplate;

        Kiln::SceneObject& rig = world.CreateObject("Camera Rig");
        Kiln::SceneObject& cameraObject = world.CreateObject("Camera", &rig.Transform());
        cameraObject.Transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Kiln::Camera>();
        rig.AddComponent<Quillbeam::Gameplay::Camera::CameraScript>();

        Kiln::SceneObject& pool = world.CreateObject("Pool");
        pooler = &pool.AddComponent<Driftmark::Gameplay::ObjectPooler>();
        pooler->pools = {{"HardSplashParticle", splashTemplate, _layout.splashPoolSize},
                         {"CoinParticle", coinBurstTemplate, _layout.coinPoolSize}};
        world.EndBatch();
    }

    EffectsLayout _layout;
    FrameWatcher* _watcher = nullptr;
};

} // namespace EffectsTesting
