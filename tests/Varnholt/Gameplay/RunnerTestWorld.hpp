// A tiny world for the runner tests: the frame systems (input, physics, timed calls, routines, tweens),
// a stepped clock, an in-memory store and the analytics services, a configuration asset with known
// tuning, the tooth templates, and a scene of the UI and game managers, a camera rig and the player.
// Step() runs one frame in the frame loop's order.
//
// The game manager is switched off right after its creation step, so no level starts: the tests place
// the player and set the teeth themselves.
#pragma once

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Quillbeam/UI/Game/LevelProgressBar.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/MultiplierStack.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "animation/Animator.hpp"
#include "assets/AssetCache.hpp"
#include "assets/ConfigAssets.hpp"
#include "assets/ContentRoot.hpp"
#include "core/Log.hpp"
#include "core/SteppedClock.hpp"
#include "input/Input.hpp"
#include "physics/PhysicsSystem.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"
#include "render/Camera.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/World.hpp"
#include "services/AnalyticsSink.hpp"
#include "services/Attribution.hpp"
#include "services/EventAnalytics.hpp"
#include "services/GeneralAnalytics.hpp"
#include "storage/MemoryStore.hpp"
#include "time/FixedStepper.hpp"
#include "time/Routines.hpp"
#include "time/TimedCalls.hpp"
#include "tween/TweenSystem.hpp"
#include "ui/Image.hpp"
#include "ui/TextLabel.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace RunnerTesting {

// Tuning written to the configuration asset.
inline constexpr float Speed = 8;
inline constexpr float MoveSensivity = 10;
inline constexpr float FakeRotateAngle = 30;
inline constexpr float CorridorHalfWidth = 3;
inline constexpr int PiecesPerBurst = 3;

// A fresh content folder holding only the configuration asset, installed as the configuration source.
class RunnerContent {
public:
    RunnerContent()
        : _directory(std::filesystem::temp_directory_path() /
                     ("varnholt-runner-" + std::to_string(::getpid()) + "-" + std::to_string(NextId()))) {
        const std::filesystem::path file = _directory / "Varnholt/Resources/GameData.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file)
            << R"({"version": 1, "fields": {"playerSettings": {"startToothCount": 4, "speed": )" << Speed
            << R"(, "moveSensivity": )" << MoveSensivity << R"(, "fakeRotateAngle": )" << FakeRotateAngle
            << "}}}";
        _root = std::make_unique<Kiln::ContentRoot>(_directory);
        _assets = std::make_unique<Kiln::AssetCache>(*_root);
        Kiln::ConfigAssets::Use(_assets.get());
    }
    ~RunnerContent() {
        if (Kiln::ConfigAssets::Current() == _assets.get()) {
            Kiln::ConfigAssets::Use(nullptr);
        }
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }
    RunnerContent(const RunnerContent&) = delete;
    RunnerContent& operator=(const RunnerContent&) = delete;

private:
    static int NextId() {
        static std::atomic<int> id{0};
        return id++;
    }

    std::filesystem::path _directory;
    std::unique_ptr<Kiln::ContentRoot> _root;
    std::unique_ptr<Kiln::AssetCache> _assets;
};

class RunnerTestWorld {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit RunnerTestWorld(std::uint64_t seed = 7) : world(seed) {
        world.SetSystem<Kiln::Input>(&input);
        world.SetSystem<Kiln::TweenSystem>(&tweens);
        world.SetSystem<Kiln::Clock>(&clock);
        world.SetSystem<Kiln::KeyValueStore>(&store);
        world.SetSystem<Kiln::GeneralAnalytics>(&generalAnalytics);
        world.SetSystem<Kiln::EventAnalytics>(&eventAnalytics);
        world.SetSystem<Kiln::Attribution>(&attribution);
        BuildTemplates();
        BuildScene();
    }
    ~RunnerTestWorld() { world.Clear(); }
    RunnerTestWorld(const RunnerTestWorld&) = delete;
    RunnerTestWorld& operator=(const RunnerTestWorld&) = delete;

    // One frame of `seconds`, in the frame loop's order; the clock moves with the frame.
    void Step(float seconds = FrameTime) {
        Kiln::FrameTime& time = world.Time();
        time.deltaTime = seconds;
        time.time += seconds;
        ++time.frame;
        clock.Advance(seconds);
        input.BeginFrame();
        world.RunFirstFrameSteps();
        for (int i = stepper.Advance(seconds); i > 0; --i) {
            time.inPhysicsStep = true;
            world.RunPhysicsStep();
            physics.Step(time.fixedDeltaTime);
            time.inPhysicsStep = false;
        }
        world.RunFirstFrameSteps();
        world.RunFrame();
        calls.Update();
        routines.Update();
        tweens.Update(seconds);
        world.RunAfterFrame();
        world.FlushDestroyed();
    }
    void Steps(int count, float seconds = FrameTime) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
        }
    }
    void Queue(Kiln::InputEventKind kind, Kiln::Vec2 position, int id = 0) {
        input.Queue({kind, id, position});
    }

    Varnholt::Gameplay::MultiplierStack& Stack() { return *player->multiplierStack; }
    Varnholt::Data::GameData& Data() { return Varnholt::Data::GameData::Instance(); }
    int SceneCopiesOf(const std::string& name) const {
        int count = 0;
        for (const Kiln::SceneObject* root : world.Roots()) {
            count += root->Name() == name && !root->IsDestroyQueued();
        }
        return count;
    }

    RunnerContent content;
    Kiln::LogCapture log;
    Kiln::World world;
    Kiln::Input input;
    Kiln::PhysicsSystem physics{world};
    Kiln::FixedStepper stepper;
    Kiln::TimedCalls calls{world};
    Kiln::Routines routines{world};
    Kiln::TweenSystem tweens{world};
    Kiln::SteppedClock clock;
    Kiln::MemoryStore store;
    Kiln::AnalyticsSink sink;
    Kiln::GeneralAnalytics generalAnalytics{sink};
    Kiln::EventAnalytics eventAnalytics{sink};
    Kiln::Attribution attribution{sink};

    Kiln::SceneObject* toothTemplate = nullptr;
    Kiln::SceneObject* burstTemplate = nullptr;
    Varnholt::Manager::GameManager* gameManager = nullptr;
    Varnholt::Manager::UIManager* uiManager = nullptr;
    Quillbeam::UI::Game::LevelProgressBar* progressBar = nullptr;
    Varnholt::UI::UICount* badge = nullptr;
    Quillbeam::UI::Game::HintPanel* hintPanel = nullptr;
    Kiln::Camera* camera = nullptr;
    Varnholt::Gameplay::Player* player = nullptr;
    Varnholt::Gameplay::PlayerMovement* movement = nullptr;
    Kiln::Rigidbody* body = nullptr;
    Kiln::SphereCollider* playerCollider = nullptr;

private:
    void BuildTemplates() {
        toothTemplate = &world.CreateTemplate("Tooth");
        toothTemplate->Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        burstTemplate = &world.CreateTemplate("Tooth Burst");
        burstTemplate->AddComponent<Quillbeam::Gameplay::DestructiveObject>();
        for (int i = 0; i < PiecesPerBurst; ++i) {
            Kiln::SceneObject& piece = world.CreateObject("Piece", &burstTemplate->Transform());
            piece.AddComponent<Kiln::Rigidbody>().isKinematic = true;
        }
        Data().prefabSettings.toothPrefab = toothTemplate;
        Data().prefabSettings.destructiveToothPrefab = burstTemplate;
    }

    void BuildScene() {
        world.BeginBatch();
        Kiln::SceneObject& managers = world.CreateObject("Managers");
        uiManager = &managers.AddComponent<Varnholt::Manager::UIManager>();
        gameManager = &managers.AddComponent<Varnholt::Manager::GameManager>();
        progressBar = &world.CreateObject("Level Bar").AddComponent<Quillbeam::UI::Game::LevelProgressBar>();
        uiManager->levelBar = progressBar;
        Kiln::SceneObject& badgeObject = world.CreateObject("Count Badge");
        badgeObject.AddComponent<Kiln::TextLabel>();
        badge = &badgeObject.AddComponent<Varnholt::UI::UICount>();
        uiManager->uiCount = badge;
        hintPanel = &world.CreateObject("Hint Panel").AddComponent<Quillbeam::UI::Game::HintPanel>();
        uiManager->gameHintPanel = hintPanel;

        Kiln::SceneObject& rig = world.CreateObject("Camera Rig");
        rig.AddComponent<Quillbeam::Gameplay::Camera::CameraScript>();
        Kiln::SceneObject& cameraObject = world.CreateObject("Camera", &rig.Transform());
        cameraObject.Transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Kiln::Camera>();

        Kiln::SceneObject& runner = world.CreateObject("Player");
        runner.SetTag("Player");
        body = &runner.AddComponent<Kiln::Rigidbody>();
        body->useGravity = false;
        playerCollider = &runner.AddComponent<Kiln::SphereCollider>();
        player = &runner.AddComponent<Varnholt::Gameplay::Player>();
        movement = &runner.AddComponent<Varnholt::Gameplay::PlayerMovement>();
        movement->maxDistanceX = CorridorHalfWidth;
        gameManager->player = player;
        world.EndBatch();
        gameManager->SetEnabled(false); // no level start: the tests set the scene up themselves
    }
};

} // namespace RunnerTesting
