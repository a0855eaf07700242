// The runner's per-frame work with a full stack (610 teeth) and the heap allocations it makes (target:
// none beyond the array that Objects returns), and growing the stack from empty to full and bursting it
// back to empty.
//
//   BM_FullStackFrame      the layers following the player and the teeth turning toward the lean
//   BM_FullStackFrameDrawn the same, with every tooth's world placement read back afterwards, as drawing
//                          does (the lazily rebuilt world matrices are paid there)
//   BM_FullStackFrameScattered  the same with every tooth turned its own way (after an objective, say),
//                          so that no two teeth share a blend
//   BM_PlayerAfterFrame    the player's after-frame step: badge on screen, progress, layers following
//   BM_RunnerAfterFrame    the player's and the movement's after-frame steps while dragging
//   BM_ChangeCountFillAndBurst  ChangeCount(610) then ChangeCount(0), with the deferred destruction
//   BM_FullLoadFrame       the full-load frame in one loop: BM_FullStackFrame's work plus 1,500 running
//                          local-position tweens on other objects (the game's tween capacity)
//   BM_ChangeCountHugeOnFullStack  ChangeCount(int maximum) on a full stack: the bounded adds and the
//                          warning, which a huge count in content or a huge gate must cost at most
#include "support/ReplacedAllocator.hpp"

#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Quillbeam/UI/Game/LevelProgressBar.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/MultiplierStack.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Registration/GameIdentity.hpp"
#include "assets/AssetCache.hpp"
#include "assets/ConfigAssets.hpp"
#include "assets/ContentRoot.hpp"
#include "core/Log.hpp"
#include "core/Random.hpp"
#include "core/SteppedClock.hpp"
#include "input/Input.hpp"
#include "physics/PhysicsSystem.hpp"
#include "physics/Rigidbody.hpp"
#include "render/Camera.hpp"
#include "render/SpriteRenderer.hpp"
#include "scene/CurrentWorld.hpp"
#include "services/AnalyticsSink.hpp"
#include "services/Attribution.hpp"
#include "services/EventAnalytics.hpp"
#include "services/GeneralAnalytics.hpp"
#include "storage/MemoryStore.hpp"
#include "time/TimedCalls.hpp"
#include "tween/TweenSystem.hpp"
#include "ui/Image.hpp"
#include "ui/TextLabel.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <unistd.h>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int FullStack = 610;
constexpr int PiecesPerBurst = 4;

// The configuration asset in a temporary content folder; the scene's world takes it as its source.
class BenchContent {
public:
    BenchContent()
        : _directory(std::filesystem::temp_directory_path() /
                     ("varnholt-runner-bench-" + std::to_string(::getpid()))) {
        const std::filesystem::path file = _directory / "Varnholt/Resources/GameData.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"version": 1, "fields": {"playerSettings": )"
                            << R"({"speed": 8, "moveSensivity": 10, "fakeRotateAngle": 30}}})";
        _root = std::make_unique<Kiln::ContentRoot>(_directory);
        _assets = std::make_unique<Kiln::AssetCache>(*_root);
    }
    ~BenchContent() {
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }

    Kiln::AssetCache& Assets() { return *_assets; }

private:
    std::filesystem::path _directory;
    std::unique_ptr<Kiln::ContentRoot> _root;
    std::unique_ptr<Kiln::AssetCache> _assets;
};

// The scene the runner needs: managers with badge and level widget, a camera rig and the player.
struct RunnerScene {
    RunnerScene() {
        world.SetSystem<Kiln::ConfigAssets>(&configs);
        configs.Use(&content.Assets());
        world.SetSystem<Kiln::Input>(&input);
        world.SetSystem<Kiln::TweenSystem>(&tweens);
        world.SetSystem<Kiln::Clock>(&clock);
        world.SetSystem<Kiln::KeyValueStore>(&store);
        world.SetSystem<Kiln::GeneralAnalytics>(&generalAnalytics);
        world.SetSystem<Kiln::EventAnalytics>(&eventAnalytics);
        world.SetSystem<Kiln::Attribution>(&attribution);
        world.SetSystem<Kiln::ApplicationIdentity>(&identity);
        BuildTemplates();
        BuildScene();
        world.Time().deltaTime = FrameTime;
    }
    ~RunnerScene() { world.Clear(); }

    void BuildTemplates() {
        Kiln::SceneObject& tooth = world.CreateTemplate("Tooth");
        Kiln::SceneObject& burst = world.CreateTemplate("Tooth Burst");
        burst.AddComponent<Quillbeam::Gameplay::DestructiveObject>();
        for (int i = 0; i < PiecesPerBurst; ++i) {
            world.CreateObject("Piece", &burst.Transform()).AddComponent<Kiln::Rigidbody>().isKinematic =
                true;
        }
        auto& prefabs = Varnholt::Data::GameData::Instance().prefabSettings;
        prefabs.toothPrefab = &tooth;
        prefabs.destructiveToothPrefab = &burst;
    }

    void BuildScene() {
        world.BeginBatch();
        Kiln::SceneObject& managers = world.CreateObject("Managers");
        auto& ui = managers.AddComponent<Varnholt::Manager::UIManager>();
        game = &managers.AddComponent<Varnholt::Manager::GameManager>();
        Kiln::SceneObject& bar = world.CreateObject("Level Bar");
        bar.AddComponent<Kiln::TextLabel>();
        ui.levelBar = &bar.AddComponent<Quillbeam::UI::Game::LevelProgressBar>();
        Kiln::SceneObject& badge = world.CreateObject("Count Badge");
        badge.AddComponent<Kiln::TextLabel>();
        ui.uiCount = &badge.AddComponent<Varnholt::UI::UICount>();
        Kiln::SceneObject& rig = world.CreateObject("Camera Rig");
        rig.AddComponent<Quillbeam::Gameplay::Camera::CameraScript>();
        world.CreateObject("Camera", &rig.Transform()).AddComponent<Kiln::Camera>();
        Kiln::SceneObject& runner = world.CreateObject("Player");
        runner.SetTag("Player");
        body = &runner.AddComponent<Kiln::Rigidbody>();
        player = &runner.AddComponent<Varnholt::Gameplay::Player>();
        movement = &runner.AddComponent<Varnholt::Gameplay::PlayerMovement>();
        movement->maxDistanceX = 1000;
        game->player = player;
        world.EndBatch();
        game->SetEnabled(false); // no level: the benchmark drives the runner itself
    }

    // The pointer held and dragging a little each frame.
    void Drag() {
        input.Queue({Kiln::InputEventKind::PointerDown, 0, {500, 500}});
        input.BeginFrame();
        input.Queue({Kiln::InputEventKind::PointerMove, 0, {504, 500}});
        input.BeginFrame();
    }

    Varnholt::Gameplay::MultiplierStack& Stack() { return *player->multiplierStack; }

    BenchContent content;
    Kiln::World world{3};
    Kiln::ConfigAssets configs;
    Kiln::CurrentWorld::Scope current{world};
    Kiln::Input input;
    Kiln::PhysicsSystem physics{world};
    Kiln::TweenSystem tweens{world};
    Kiln::SteppedClock clock;
    Kiln::MemoryStore store;
    Kiln::AnalyticsSink sink;
    Kiln::GeneralAnalytics generalAnalytics{sink};
    Kiln::EventAnalytics eventAnalytics{sink};
    Kiln::Attribution attribution{sink};
    Kiln::ApplicationIdentity identity = Varnholt::GameIdentity();
    Varnholt::Manager::GameManager* game = nullptr;
    Varnholt::Gameplay::Player* player = nullptr;
    Varnholt::Gameplay::PlayerMovement* movement = nullptr;
    Kiln::Rigidbody* body = nullptr;
};

// Runs `frame` once per iteration with the player sliding sideways, and reports allocations per frame.
template <class Frame>
void RunFrames(benchmark::State& state, RunnerScene& scene, Frame&& frame) {
    scene.Stack().ChangeCount(FullStack);
    Kiln::Transform& runner = scene.player->Transform();
    for (int i = -10; i < 0; ++i) { // warm up, outside the timed loop
        frame(i);
    }
    const long long before = KilnTests::AllocationsSoFar();
    std::int64_t frames = 0;
    for (auto _ : state) {
        runner.SetPosition({static_cast<float>(frames % 200) * 0.01f, 0, static_cast<float>(frames) * 0.1f});
        frame(frames);
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(KilnTests::AllocationsSoFar() - before) / static_cast<double>(frames));
    state.counters["teeth"] = scene.Stack().Count();
}

Kiln::Vec3 Lean(std::int64_t frame) {
    return {0, (frame / 30) % 2 == 0 ? 30.0f : -30.0f, 0};
}

void BM_FullStackFrame(benchmark::State& state) {
    RunnerScene scene;
    auto& stack = scene.Stack();
    RunFrames(state, scene, [&](std::int64_t frame) {
        stack.RefreshPositionsSmoothly();
        stack.RotateObjectsLerp(Lean(frame));
    });
}
BENCHMARK(BM_FullStackFrame)->Unit(benchmark::kMicrosecond);

void BM_FullStackFrameDrawn(benchmark::State& state) {
    RunnerScene scene;
    auto& stack = scene.Stack();
    float sink = 0;
    RunFrames(state, scene, [&](std::int64_t frame) {
        stack.RefreshPositionsSmoothly();
        stack.RotateObjectsLerp(Lean(frame));
        for (int i = 0; i < stack.SlotCount(); ++i) {
            for (const Kiln::ObjectRef& tooth : stack.Slot(i)->objects) {
                sink += tooth->Transform().LocalToWorld()[3][0];
            }
        }
    });
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FullStackFrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_FullStackFrameScattered(benchmark::State& state) {
    RunnerScene scene;
    auto& stack = scene.Stack();
    Kiln::Random random{9};
    auto scatter = [&] {
        for (int i = 0; i < stack.SlotCount(); ++i) {
            for (const Kiln::ObjectRef& tooth : stack.Slot(i)->objects) {
                tooth->Transform().SetLocalEulerAngles(random.InsideUnitSphere() * 40.0f);
            }
        }
    };
    RunFrames(state, scene, [&](std::int64_t frame) {
        if (frame % 16 == 0) {
            const bool timed = frame >= 0;
            if (timed) {
                state.PauseTiming();
            }
            scatter();
            if (timed) {
                state.ResumeTiming();
            }
        }
        stack.RefreshPositionsSmoothly();
        stack.RotateObjectsLerp(Lean(frame));
    });
}
BENCHMARK(BM_FullStackFrameScattered)->Unit(benchmark::kMicrosecond);

void BM_FullLoadFrame(benchmark::State& state) {
    constexpr int Tweened = Varnholt::Manager::GameManager::TweenCapacity;
    constexpr float Forever = 1e9f; // no tween completes while measured
    RunnerScene scene;
    scene.tweens.SetCapacity(Tweened, Varnholt::Manager::GameManager::SequenceCapacity);
    for (int i = 0; i < Tweened; ++i) {
        scene.tweens.MoveLocal(scene.world.CreateObject("Tweened"), {10, 0, 0}, Forever);
    }
    auto& stack = scene.Stack();
    RunFrames(state, scene, [&](std::int64_t frame) {
        stack.RefreshPositionsSmoothly();
        stack.RotateObjectsLerp(Lean(frame));
        scene.tweens.Update(FrameTime);
    });
    state.counters["tweens"] = static_cast<double>(scene.tweens.ActiveTweenCount());
}
BENCHMARK(BM_FullLoadFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerAfterFrame(benchmark::State& state) {
    RunnerScene scene;
    RunFrames(state, scene, [&](std::int64_t) { scene.player->OnAfterFrame(); });
}
BENCHMARK(BM_PlayerAfterFrame)->Unit(benchmark::kMicrosecond);

void BM_RunnerAfterFrame(benchmark::State& state) {
    RunnerScene scene;
    scene.Drag();
    RunFrames(state, scene, [&](std::int64_t) {
        scene.player->OnAfterFrame();
        scene.movement->OnAfterFrame();
    });
}
BENCHMARK(BM_RunnerAfterFrame)->Unit(benchmark::kMicrosecond);

void BM_ChangeCountFillAndBurst(benchmark::State& state) {
    RunnerScene scene;
    auto& stack = scene.Stack();
    for (auto _ : state) {
        stack.ChangeCount(FullStack);
        stack.ChangeCount(0);
        scene.world.FlushDestroyed();
        state.PauseTiming(); // the thrown pieces would shrink away over two seconds
        scene.tweens.StopAll();
        for (Kiln::SceneObject* root : std::vector<Kiln::SceneObject*>(scene.world.Roots())) {
            if (root->Name() == "Piece") {
                scene.world.Destroy(*root);
            }
        }
        scene.world.FlushDestroyed();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeCountFillAndBurst)->Unit(benchmark::kMillisecond);

void BM_ChangeCountHugeOnFullStack(benchmark::State& state) {
    RunnerScene scene;
    auto& stack = scene.Stack();
    stack.ChangeCount(FullStack);
    Kiln::LogCapture warnings;
    for (auto _ : state) {
        stack.ChangeCount(std::numeric_limits<int>::max());
        warnings.Clear();
    }
    state.counters["teeth"] = stack.Count();
}
BENCHMARK(BM_ChangeCountHugeOnFullStack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
