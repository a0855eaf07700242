// A finish objective eaten by a full stack of 610 teeth, frame by frame on the runtime engine: the
// takeover sends 610 flights along their curves, every tooth turns each frame and closes in on its part
// once it lands, the repeating steps remove parts (each with a pooled splash and a pooled coin burst)
// and spend teeth (each bursting into pieces that shrink away), until the level is completed.
//
// One iteration is one whole finish, from the takeover to the completed level. Reported per iteration:
//   mean_us / worst_us       the mean and the worst frame (the takeover is part of the first frame)
//   takeover_us              the first frame, with the takeover (610 flights set off)
//   worst_after_takeover_us  the worst of the other frames
//   mean_flight_us           the mean frame while the teeth fly
//   mean_eating_us           the mean frame while parts and teeth are removed
//   allocs/frame flight      heap allocations per frame while the teeth fly (after the takeover frame)
//   allocs/frame eating      heap allocations per frame while parts and teeth are removed
//   allocs takeover          heap allocations in the takeover frame
//   allocs/finish            heap allocations in all the frames of one finish, the takeover included
//   frames                   frames from the takeover to the completed level
#include "support/ReplacedAllocator.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Varnholt/Data/GameData.hpp"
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
#include "ui/TextLabel.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

constexpr int FullStack = 610;
constexpr int Parts = 40;
constexpr float EatingTime = 3.0f;
constexpr int PiecesPerBurst = 3;

// The configuration in a temporary content folder.
class BenchContent {
public:
    BenchContent()
        : directory(std::filesystem::temp_directory_path() /
                    ("varnholt-finish-bench-" + std::to_string(::getpid()))) {
        const std::filesystem::path file = directory / "Varnholt/Resources/GameData.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"version": 1, "fields": {
            "playerSettings": {"speed": 8, "moveSensivity": 10, "fakeRotateAngle": 30},
            "objectiveSettings": {"goingTargetSpeed": 6, "startObjectiveDelay": 1, "biteOffset": 1,
                                  "maxValue": 10, "splashParticleProbability": 1}}})";
    }
    ~BenchContent() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    std::filesystem::path directory;
};

Kiln::EngineSetup Setup(const BenchContent& content) {
    Kiln::EngineSetup setup;
    setup.seed = 5;
    setup.contentRoot = content.directory;
    setup.identity = Varnholt::GameIdentity();
    return setup;
}

// The managers, a camera rig, the pools, the player with a full stack and the finish in front of it.
struct FinishScene {
    explicit FinishScene(const BenchContent& content) : engine(Setup(content)) {
        auto& data = Varnholt::Data::GameData::Instance();
        data.cameraStates["Finish"] = std::make_shared<Quillbeam::Data::CameraStateData>();
        engine.Tweens().SetCapacity(Varnholt::Manager::GameManager::TweenCapacity,
                                    Varnholt::Manager::GameManager::SequenceCapacity);
        BuildTemplates();
        BuildScene();
        engine.RunFrames(2); // first frames: pools filled, breakable object initialised
        player->SetToothCount(FullStack);
        engine.RunFrames(2); // the teeth's first frames
    }
    ~FinishScene() { engine.World().Clear(); }

    Kiln::World& World() { return engine.World(); }

    void BuildTemplates() {
        auto& prefabs = Varnholt::Data::GameData::Instance().prefabSettings;
        Kiln::SceneObject& tooth = World().CreateTemplate("Tooth");
        tooth.Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        tooth.AddComponent<Kiln::Animator>();
        tooth.AddComponent<Varnholt::Gameplay::Teeth>();
        prefabs.toothPrefab = &tooth;
        Kiln::SceneObject& burst = World().CreateTemplate("Tooth Burst");
        burst.AddComponent<Quillbeam::Gameplay::DestructiveObject>();
        for (int i = 0; i < PiecesPerBurst; ++i) {
            World().CreateObject("Piece", &burst.Transform()).AddComponent<Kiln::Rigidbody>().isKinematic =
                true;
        }
        prefabs.destructiveToothPrefab = &burst;

        splash = &World().CreateTemplate("Splash");
        splash->AddComponent<Kiln::ParticleSystem>();
        splash->AddComponent<Varnholt::Gameplay::Particle::HardSplashParticle>();
        coin = &World().CreateTemplate("Coin");
        coin->AddComponent<Kiln::ParticleSystem>().loop = false;
        coin->AddComponent<Varnholt::Gameplay::Particle::CoinParticle>();
        confetti = &World().CreateTemplate("Confetti");
        confetti->AddComponent<Kiln::ParticleSystem>();
    }

    void BuildScene() {
        World().BeginBatch();
        Kiln::SceneObject& managers = World().CreateObject("Game");
        auto& ui = managers.AddComponent<Varnholt::Manager::UIManager>();
        auto& game = managers.AddComponent<Varnholt::Manager::GameManager>();
        coinBar = &World().CreateObject("Coin Bar").AddComponent<Varnholt::UI::UIValue>();
        ui.uiCoinBar = coinBar;
        Kiln::SceneObject& badge = World().CreateObject("Count");
        badge.AddComponent<Kiln::TextLabel>();
        ui.uiCount = &badge.AddComponent<Varnholt::UI::UICount>();
        Kiln::SceneObject& rig = World().CreateObject("Rig");
        rig.AddComponent<Quillbeam::Gameplay::Camera::CameraScript>();
        World().CreateObject("Camera", &rig.Transform()).AddComponent<Kiln::Camera>();
        auto& pooler = World().CreateObject("Pooler").AddComponent<Driftmark::Gameplay::ObjectPooler>();
        pooler.pools = {
            {"HardSplashParticle", splash, 10}, {"CoinParticle", coin, 50}, {"Confetti", confetti, 10}};

        Kiln::SceneObject& runner = World().CreateObject("Player");
        runner.SetTag("Player");
        runner.AddComponent<Kiln::Rigidbody>().useGravity = false;
        collider = &runner.AddComponent<Kiln::SphereCollider>();
        player = &runner.AddComponent<Varnholt::Gameplay::Player>();
        runner.AddComponent<Varnholt::Gameplay::PlayerMovement>().maxDistanceX = 3;
        game.player = player;

        Kiln::SceneObject& finishObject = World().CreateObject("Finish");
        finishObject.SetTag("Finish");
        finishObject.Transform().SetPosition({0, 0, 30});
        finishObject.AddComponent<Kiln::BoxCollider>().isTrigger = true;
        finishObject.AddComponent<Kiln::Animator>();
        finish = &finishObject.AddComponent<Varnholt::Gameplay::FinishObjective>();
        finish->time = EatingTime;
        Kiln::SceneObject& breakable = World().CreateObject("Breakable", &finishObject.Transform());
        breakable.Transform().SetLocalPosition({0, 2, 4});
        auto& broken = breakable.AddComponent<Varnholt::Gameplay::FracturedObject>();
        broken.giveCoin = true;
        broken.coinProbability = 1;
        broken.coinCount = 1;
        for (int i = 0; i < Parts; ++i) {
            const float angle = static_cast<float>(i) * 0.7f;
            Kiln::SceneObject& part = World().CreateObject("Part", &breakable.Transform());
            part.Transform().SetLocalPosition(
                {3 * std::cos(angle), static_cast<float>(i % 8) * 0.5f, 3 * std::sin(angle)});
        }
        World().EndBatch();
        game.SetEnabled(false); // no level start: the benchmark places everything itself
    }

    bool LevelCompleted() const { return log.Contains("Level completed!", Kiln::LogLevel::Info); }

    Kiln::LogCapture log;
    Kiln::Engine engine;
    Kiln::SceneObject* splash = nullptr;
    Kiln::SceneObject* coin = nullptr;
    Kiln::SceneObject* confetti = nullptr;
    Varnholt::UI::UIValue* coinBar = nullptr;
    Varnholt::Gameplay::Player* player = nullptr;
    Kiln::SphereCollider* collider = nullptr;
    Varnholt::Gameplay::FinishObjective* finish = nullptr;
};

struct FrameStats {
    double totalSeconds = 0;
    double worstSeconds = 0;
    double worstTakeoverSeconds = 0;
    double worstAfterTakeoverSeconds = 0;
    double eatingSeconds = 0;
    double flightSeconds = 0;
    long long frames = 0;
    long long flightFrames = 0;
    long long flightAllocations = 0;
    long long eatingFrames = 0;
    long long eatingAllocations = 0;
    long long takeoverAllocations = 0;
    long long allAllocations = 0;
};

void BM_FinishEatenByFullStack(benchmark::State& state) {
    BenchContent content;
    FrameStats stats;
    int iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<FinishScene>(content);
        const double takeover = scene->World().Time().time;
        const double delay = Varnholt::Data::GameData::Instance().objectiveSettings.startObjectiveDelay;
        state.ResumeTiming();

        double iterationSeconds = 0;
        bool first = true;
        while (!scene->LevelCompleted()) {
            const long long allocationsBefore = KilnTests::AllocationsSoFar();
            const auto start = std::chrono::steady_clock::now();
            if (first) {
                scene->finish->OnTriggerEntered(*scene->collider); // the takeover
            }
            scene->engine.Frame(Kiln::Engine::HeadlessFrameTime);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const long long allocations = KilnTests::AllocationsSoFar() - allocationsBefore;
            stats.allAllocations += allocations;
            if (first) {
                stats.takeoverAllocations += allocations;
            }
            iterationSeconds += seconds;
            stats.worstSeconds = std::max(stats.worstSeconds, seconds);
            double& worstOfKind = first ? stats.worstTakeoverSeconds : stats.worstAfterTakeoverSeconds;
            worstOfKind = std::max(worstOfKind, seconds);
            ++stats.frames;
            const double sinceTakeover = scene->World().Time().time - takeover;
            if (!first && sinceTakeover < delay) {
                ++stats.flightFrames;
                stats.flightAllocations += allocations;
                stats.flightSeconds += seconds;
            } else if (!first && !scene->finish->IsCompleted()) {
                ++stats.eatingFrames;
                stats.eatingAllocations += allocations;
                stats.eatingSeconds += seconds;
            }
            first = false;
        }
        stats.totalSeconds += iterationSeconds;
        ++iterations;

        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    const auto perFrame = [](long long count, long long frames) {
        return frames > 0 ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
    };
    state.counters["mean_us"] = stats.totalSeconds / static_cast<double>(stats.frames) * 1e6;
    state.counters["worst_us"] = stats.worstSeconds * 1e6;
    state.counters["takeover_us"] = stats.worstTakeoverSeconds * 1e6;
    state.counters["worst_after_takeover_us"] = stats.worstAfterTakeoverSeconds * 1e6;
    state.counters["mean_flight_us"] =
        stats.flightSeconds / static_cast<double>(std::max(1LL, stats.flightFrames)) * 1e6;
    state.counters["mean_eating_us"] =
        stats.eatingSeconds / static_cast<double>(std::max(1LL, stats.eatingFrames)) * 1e6;
    state.counters["frames"] = static_cast<double>(stats.frames) / iterations;
    state.counters["allocs/frame flight"] = perFrame(stats.flightAllocations, stats.flightFrames);
    state.counters["allocs/frame eating"] = perFrame(stats.eatingAllocations, stats.eatingFrames);
    state.counters["allocs takeover"] = perFrame(stats.takeoverAllocations, iterations);
    state.counters["allocs/finish"] = perFrame(stats.allAllocations, iterations);
}
BENCHMARK(BM_FinishEatenByFullStack)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
