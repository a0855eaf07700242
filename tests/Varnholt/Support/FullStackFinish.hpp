// Test and benchmark scene: a finish eaten by a whole stack, frame by frame on the runtime engine, with
// the managers, a camera rig, the pools and the finish's breakable object in front of the player. The
// takeover sends every tooth along its curve; the repeating steps remove parts (each with a pooled
// splash and a pooled coin burst) and spend teeth (each bursting into pieces), until the level is
// completed.
//
// The store holds what a returning player's does (the saved level, the attempt count, the coins), so
// that the finish writes values that are already there, as it does in every level but a new player's
// first. The log goes to a watch that notes the level's completion and keeps nothing.
#pragma once

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Quillbeam/Manager/BaseGameManager.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Data/StoredValues.hpp"
#include "Varnholt/Gameplay/FinishObjective.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/Particle/CoinParticle.hpp"
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Registration/GameIdentity.hpp"
#include "animation/Animator.hpp"
#include "core/Log.hpp"
#include "particles/ParticleSystem.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"
#include "render/Camera.hpp"
#include "runtime/Engine.hpp"
#include "storage/MemoryStore.hpp"
#include "ui/TextLabel.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace VarnholtTesting {

// The configuration in a temporary content folder.
class FinishContent {
public:
    // The process id keeps test programs that run side by side out of each other's folder. Two
    // instances in one process would share it, and the first to go would delete it for both.
    FinishContent()
        : directory(std::filesystem::temp_directory_path() /
                    ("varnholt-full-stack-finish-" + std::to_string(::getpid()))) {
        const std::filesystem::path file = directory / "Varnholt/Resources/GameData.json";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any engine can read it.
        std::ofstream(file) << R"({"version": 1, "fields": {
            "playerSettings": {"speed": 8, "moveSensivity": 10, "fakeRotateAngle": 30},
            "objectiveSettings": {"goingTargetSpeed": 6, "startObjectiveDelay": 1, "biteOffset": 1,
                                  "maxValue": 10, "splashParticleProbability": 1}}})";
    }
    ~FinishContent() {
        // The overload with an error code reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    FinishContent(const FinishContent&) = delete;
    FinishContent& operator=(const FinishContent&) = delete;

    std::filesystem::path directory;
};

// Notes the completed level's log line, keeping no line; the previous sink comes back afterwards.
class CompletionWatch {
public:
    // The sink holds this object's address, which is why the watch cannot be copied. Once set, the
    // flag stays set, whatever lines follow.
    CompletionWatch()
        : _previous(Kiln::Log::SetSink([this](const Kiln::LogEntry& entry) {
              _completed = _completed || entry.message.find("Level completed!") != std::string::npos;
          })) {}
    // Watches that overlap must end in the reverse order of their start, or an ended watch's sink
    // would be put back.
    ~CompletionWatch() { Kiln::Log::SetSink(std::move(_previous)); }
    CompletionWatch(const CompletionWatch&) = delete;
    CompletionWatch& operator=(const CompletionWatch&) = delete;

    bool Completed() const { return _completed; }

private:
    // Declared before _previous, so it is initialised before the constructor installs the sink
    // that writes to it.
    bool _completed = false;
    Kiln::Log::Sink _previous;
};

struct FinishSize {
    int teeth = 610;
    int parts = 40;
    float eatingTime = 3.0f;
    int piecesPerBurst = 3;
};

// Builds the scene in its constructor. The caller then calls Takeover and runs Frame until
// LevelCompleted. The content folder has to outlive it. The prefabs and the finish's camera state
// go into the one shared GameData, so use one instance at a time: a second would point the prefabs
// at its own world.
class FullStackFinish {
public:
    FullStackFinish(const FinishContent& content, FinishSize size) : engine(Setup(content)), _size(size) {
        auto& data = Varnholt::Data::GameData::Instance();
        data.cameraStates["Finish"] = std::make_shared<Quillbeam::Data::CameraStateData>();
        // The game's own tween limits, so that the many teeth meet the same capacity here as in
        // play.
        engine.Tweens().SetCapacity(Varnholt::Manager::GameManager::TweenCapacity,
                                    Varnholt::Manager::GameManager::SequenceCapacity);
        // Templates come first: BuildScene copies the splash, coin and confetti pointers into the
        // pools, and they are null until then.
        BuildTemplates();
        BuildScene();
        engine.RunFrames(2); // first frames: pools filled, breakable object initialised
        player->SetToothCount(_size.teeth);
        engine.RunFrames(2); // the teeth's first frames
    }
    // Clears the world while the engine, the watch and the other members still exist, so that
    // components are torn down with everything around them intact.
    ~FullStackFinish() { engine.World().Clear(); }
    FullStackFinish(const FullStackFinish&) = delete;
    FullStackFinish& operator=(const FullStackFinish&) = delete;

    Kiln::World& World() { return engine.World(); }
    // Calls the trigger's handler directly with the player's collider. The runner stays at the
    // origin and never has to cover the 30 units to the finish, so the takeover starts at a moment
    // the caller picks.
    void Takeover() { finish->OnTriggerEntered(*collider); }
    // A constant step, so that the same number of calls always covers the same game time.
    void Frame() { engine.Frame(Kiln::Engine::HeadlessFrameTime); }
    bool LevelCompleted() const { return watch.Completed(); }

    // Declared before the engine, so it already listens while the engine is constructed and still
    // does while it is destroyed.
    CompletionWatch watch;
    Kiln::Engine engine;
    Varnholt::Gameplay::Player* player = nullptr;
    Kiln::SphereCollider* collider = nullptr;
    Varnholt::Gameplay::FinishObjective* finish = nullptr;

private:
    static Kiln::EngineSetup Setup(const FinishContent& content) {
        Kiln::EngineSetup setup;
        // A fixed seed makes the engine's random draws repeat from run to run.
        setup.seed = 5;
        setup.contentRoot = content.directory;
        setup.identity = Varnholt::GameIdentity();
        auto store = std::make_unique<Kiln::MemoryStore>();
        store->SetInt(Quillbeam::Manager::BaseGameManager::SavedLevelRule.key, 1);
        store->SetInt(Varnholt::Data::StoredValues::AttemptRule.key, 1);
        // Zero coins are stored explicitly: a key that holds 0 is not the same as a missing key.
        store->SetInt(Varnholt::Data::StoredValues::CoinRule.key, 0);
        setup.store = std::move(store);
        return setup;
    }

    void BuildTemplates() {
        auto& prefabs = Varnholt::Data::GameData::Instance().prefabSettings;
        Kiln::SceneObject& tooth = World().CreateTemplate("Tooth");
        tooth.Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        tooth.AddComponent<Kiln::Animator>();
        tooth.AddComponent<Varnholt::Gameplay::Teeth>();
        prefabs.toothPrefab = &tooth;
        Kiln::SceneObject& burst = World().CreateTemplate("Tooth Burst");
        burst.AddComponent<Quillbeam::Gameplay::DestructiveObject>();
        // These bodies multiply with the teeth: at the default sizes, 610 bursts of 3 pieces would
        // come to 1830.
        for (int i = 0; i < _size.piecesPerBurst; ++i) {
            World().CreateObject("Piece", &burst.Transform()).AddComponent<Kiln::Rigidbody>().isKinematic =
                true;
        }
        prefabs.destructiveToothPrefab = &burst;

        _splash = &World().CreateTemplate("Splash");
        _splash->AddComponent<Kiln::ParticleSystem>();
        _splash->AddComponent<Varnholt::Gameplay::Particle::HardSplashParticle>();
        _coin = &World().CreateTemplate("Coin");
        _coin->AddComponent<Kiln::ParticleSystem>().loop = false;
        _coin->AddComponent<Varnholt::Gameplay::Particle::CoinParticle>();
        _confetti = &World().CreateTemplate("Confetti");
        _confetti->AddComponent<Kiln::ParticleSystem>();
    }

    void BuildScene() {
        // Components are added before the objects they refer to exist, as the UI manager is before
        // its coin bar and count. The batch spans the whole build, so every reference is set by
        // the time it ends.
        World().BeginBatch();
        Kiln::SceneObject& managers = World().CreateObject("Game");
        auto& ui = managers.AddComponent<Varnholt::Manager::UIManager>();
        auto& game = managers.AddComponent<Varnholt::Manager::GameManager>();
        ui.uiCoinBar = &World().CreateObject("Coin Bar").AddComponent<Varnholt::UI::UIValue>();
        Kiln::SceneObject& badge = World().CreateObject("Count");
        badge.AddComponent<Kiln::TextLabel>();
        ui.uiCount = &badge.AddComponent<Varnholt::UI::UICount>();
        Kiln::SceneObject& rig = World().CreateObject("Rig");
        rig.AddComponent<Quillbeam::Gameplay::Camera::CameraScript>();
        World().CreateObject("Camera", &rig.Transform()).AddComponent<Kiln::Camera>();
        auto& pooler = World().CreateObject("Pooler").AddComponent<Driftmark::Gameplay::ObjectPooler>();
        pooler.pools = {
            {"HardSplashParticle", _splash, 10}, {"CoinParticle", _coin, 50}, {"Confetti", _confetti, 10}};

        Kiln::SceneObject& runner = World().CreateObject("Player");
        runner.SetTag("Player");
        // The scene has no floor, so with gravity the runner would fall away from where it was
        // placed.
        runner.AddComponent<Kiln::Rigidbody>().useGravity = false;
        collider = &runner.AddComponent<Kiln::SphereCollider>();
        player = &runner.AddComponent<Varnholt::Gameplay::Player>();
        runner.AddComponent<Varnholt::Gameplay::PlayerMovement>().maxDistanceX = 3;
        game.player = player;
        BuildFinish();
        World().EndBatch();
        game.SetEnabled(false); // no level start: the scene places everything itself
    }

    void BuildFinish() {
        Kiln::SceneObject& finishObject = World().CreateObject("Finish");
        finishObject.SetTag("Finish");
        finishObject.Transform().SetPosition({0, 0, 30});
        finishObject.AddComponent<Kiln::BoxCollider>().isTrigger = true;
        finishObject.AddComponent<Kiln::Animator>();
        finish = &finishObject.AddComponent<Varnholt::Gameplay::FinishObjective>();
        finish->time = _size.eatingTime;
        Kiln::SceneObject& breakable = World().CreateObject("Breakable", &finishObject.Transform());
        // Relative to the finish at z 30, which is neither turned nor scaled, so the breakable
        // object stands at (0, 2, 34).
        breakable.Transform().SetLocalPosition({0, 2, 4});
        auto& broken = breakable.AddComponent<Varnholt::Gameplay::FracturedObject>();
        broken.giveCoin = true;
        // Probability 1 here, like the splash probability of 1 in the content file, keeps the
        // number of particles from depending on a draw.
        broken.coinProbability = 1;
        broken.coinCount = 1;
        for (int i = 0; i < _size.parts; ++i) {
            // Winds the parts round a circle of radius 3, about nine to a turn, with heights that
            // repeat every eight. Part 9 comes back to almost the angle of part 0 (6.3 radians)
            // but sits at height 0.5 instead of 0, so the two do not coincide.
            const float angle = static_cast<float>(i) * 0.7f;
            Kiln::SceneObject& part = World().CreateObject("Part", &breakable.Transform());
            part.Transform().SetLocalPosition(
                {3 * std::cos(angle), static_cast<float>(i % 8) * 0.5f, 3 * std::sin(angle)});
        }
    }

    FinishSize _size;
    // The world owns the templates. These pointers are set in BuildTemplates and are good until
    // the world is cleared.
    Kiln::SceneObject* _splash = nullptr;
    Kiln::SceneObject* _coin = nullptr;
    Kiln::SceneObject* _confetti = nullptr;
};

} // namespace VarnholtTesting
