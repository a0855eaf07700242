// Handing out pooled effects during play, and the heap allocations it makes (target: none once every
// copy has been handed out once).
//
//   BM_SpawnFromPool        one hand-out of a splash copy, placed and told (the pool's own work)
//   BM_RemovePartWithSplash a breakable object's part removed: the draws, a splash from the pool,
//                           tinted in the part's colour and played
#include "support/ReplacedAllocator.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"
#include "assets/AssetCache.hpp"
#include "assets/ConfigAssets.hpp"
#include "assets/ContentRoot.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "render/MeshRenderer.hpp"
#include "scene/CurrentWorld.hpp"
#include "scene/World.hpp"
#include "time/Routines.hpp"
#include "time/TimedCalls.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// Also the number of warm-up spawns in PoolScene: both must stay equal for every copy to have been
// handed out before measuring.
constexpr int SplashPoolSize = 32;
constexpr int PartCount = 64;

// The configuration asset (every removal splashes) in a temporary content folder.
class BenchContent {
public:
    // The process id in the folder's name keeps two benchmarks running at once from writing to, or
    // deleting, each other's content.
    BenchContent()
        : _directory(std::filesystem::temp_directory_path() /
                     ("varnholt-pool-bench-" + std::to_string(::getpid()))) {
        const std::filesystem::path file = _directory / "Varnholt/Resources/GameData.json";
        // An ofstream does not create missing folders, so they have to exist before the file is
        // opened.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before the content root and the cache are made.
        std::ofstream(file) << R"({"version": 1, "fields": {"objectiveSettings": )"
                            << R"({"splashParticleProbability": 1}}})";
        _root = std::make_unique<Kiln::ContentRoot>(_directory);
        _assets = std::make_unique<Kiln::AssetCache>(*_root);
    }
    ~BenchContent() {
        // The overload taking an error code reports a failed removal instead of throwing, since an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }
    // A copy would share the folder, and the first of the two destroyed would delete it under the
    // other.
    BenchContent(const BenchContent&) = delete;
    BenchContent& operator=(const BenchContent&) = delete;

    Kiln::AssetCache& Assets() { return *_assets; }

private:
    std::filesystem::path _directory;
    // Declared before the cache, which is built on it, so that the cache is destroyed first.
    std::unique_ptr<Kiln::ContentRoot> _root;
    std::unique_ptr<Kiln::AssetCache> _assets;
};

// A pool of splashes, filled and cycled through once so that every copy is awake.
struct PoolScene {
    PoolScene() {
        world.SetSystem<Kiln::ConfigAssets>(&configs);
        // The configuration has to be reachable before GameData is first asked for at the end of
        // this constructor.
        configs.Use(&content.Assets());
        Kiln::SceneObject& splash = world.CreateTemplate("Splash");
        auto& system = splash.AddComponent<Kiln::ParticleSystem>();
        system.playOnAwake = false;
        system.maxParticles = 16;
        splash.AddComponent<Kiln::ParticleRenderer>().SetMaterial(Kiln::Material("unlit"));
        splash.AddComponent<Varnholt::Gameplay::Particle::HardSplashParticle>();
        world.BeginBatch();
        pooler = &world.CreateObject("Pool").AddComponent<Driftmark::Gameplay::ObjectPooler>();
        // The name is the key that Spawn passes to SpawnFromPool, so the two strings have to
        // match. The pool list is filled before the first-frame steps run.
        pooler->pools = {{"HardSplashParticle", &splash, SplashPoolSize}};
        Kiln::SceneObject& root = world.CreateObject("Breakable");
        broken = &root.AddComponent<Varnholt::Gameplay::FracturedObject>();
        for (int i = 0; i < PartCount; ++i) {
            Kiln::SceneObject& part = world.CreateObject("Part", &root.Transform());
            part.Transform().SetPosition({static_cast<float>(i), 0, 0});
            // Each part has two materials of different colours, red and green, for the splash's
            // tint to be taken from.
            part.AddComponent<Kiln::MeshRenderer>().SetMaterials(
                {Kiln::Material("lit", {1, 0, 0, 1}), Kiln::Material("lit", {0, 1, 0, 1})});
        }
        world.EndBatch();
        world.RunFirstFrameSteps();
        // One spawn for each copy in the pool, so the first-time costs of waking a copy fall here
        // and not in the measured loops.
        for (int i = 0; i < SplashPoolSize; ++i) {
            Spawn(Kiln::Vec3(0, 0, 0));
        }
        // Fills the list of parts that RemovePart draws from, once the part objects exist.
        broken->Initialize();
        Varnholt::Data::GameData::Instance(); // loaded once, before anything is measured
    }
    // The world is cleared in the destructor's body, while every member is still alive, so
    // components being destroyed can still reach the configuration, timed calls and routines.
    ~PoolScene() { world.Clear(); }

    Kiln::SceneObject* Spawn(const Kiln::Vec3& position) {
        return pooler->SpawnFromPool("HardSplashParticle", position, Kiln::QuatIdentity);
    }

    // The order of these members matters: the world comes before the scope, calls and routines
    // that are built on it, and destruction runs the other way round, with the temporary folder
    // going last.
    BenchContent content;
    Kiln::World world{5};
    Kiln::ConfigAssets configs;
    Kiln::CurrentWorld::Scope current{world};
    Kiln::TimedCalls calls{world};
    Kiln::Routines routines{world};
    // Neither pointer owns anything: both components belong to objects of the world and are gone
    // after Clear.
    Driftmark::Gameplay::ObjectPooler* pooler = nullptr;
    Varnholt::Gameplay::FracturedObject* broken = nullptr;
};

// Call this after the timed loop, when the iteration count is final, with a count taken just
// before the loop. The result is an average and may be a fraction: 5 allocations over 1,000
// iterations show as 0.005.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(KilnTests::AllocationsSoFar() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_SpawnFromPool(benchmark::State& state) {
    PoolScene scene;
    float x = 0;
    // Taken after the scene is built, so that filling the pool and the warm-up spawns are not
    // counted.
    const long long before = KilnTests::AllocationsSoFar();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Spawn({x, 1, 0}));
        x += 0.25f;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_SpawnFromPool);

void BM_RemovePartWithSplash(benchmark::State& state) {
    PoolScene scene;
    long long allocations = 0;
    for (auto _ : state) {
        // The benchmark may run far more iterations than there are parts, so an empty list is
        // refilled here with the clock stopped.
        if (scene.broken->Parts().empty()) {
            state.PauseTiming();
            scene.broken->Initialize(); // the list keeps its room: no allocation here either
            state.ResumeTiming();
        }
        // Counted around the removal alone and summed, unlike in BM_SpawnFromPool, because this
        // loop also does refills that are not part of the measured work.
        const long long before = KilnTests::AllocationsSoFar();
        benchmark::DoNotOptimize(scene.broken->RemovePart());
        allocations += KilnTests::AllocationsSoFar() - before;
    }
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RemovePartWithSplash);

} // namespace

BENCHMARK_MAIN();
