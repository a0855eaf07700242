// Tween update cost: 1,500 running tweens (the game's capacity), updated as the frame loop does once per
// frame. Reports the time per tween and the heap allocations per steady-state update, counted by a
// global operator new hook.
#include "support/ReplacedAllocator.hpp"

#include "tween/TweenSystem.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr int TweenCount = 1500;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr float Forever = 1e9f; // long enough that no tween completes while measured

struct Scene {
    Scene() {
        tweens.SetCapacity(TweenCount, 50);
        for (int i = 0; i < TweenCount; ++i) {
            objects.push_back(&world.CreateObject("o"));
        }
    }
    Kiln::World world{1};
    Kiln::TweenSystem tweens{world};
    std::vector<Kiln::SceneObject*> objects;
};

void Measure(benchmark::State& state, Scene& scene) {
    scene.tweens.Update(FrameTime); // warm up: nothing is allocated lazily on the first update
    const long long before = KilnTests::AllocationsSoFar();
    for (auto _ : state) {
        scene.tweens.Update(FrameTime);
    }
    const auto updates = static_cast<double>(state.iterations());
    state.counters["allocs_per_update"] =
        static_cast<double>(KilnTests::AllocationsSoFar() - before) / updates;
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(TweenCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * TweenCount);
}

void BM_LocalPositionTweens(benchmark::State& state) {
    Scene scene;
    for (Kiln::SceneObject* object : scene.objects) {
        scene.tweens.MoveLocal(*object, {10, 0, 0}, Forever);
    }
    Measure(state, scene);
}
BENCHMARK(BM_LocalPositionTweens);

// Every kind in turn, for comparison.
void BM_MixedTweens(benchmark::State& state) {
    Scene scene;
    float sink = 0;
    const Kiln::BezierSegment curve{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        Kiln::SceneObject& o = *scene.objects[i];
        switch (i % 7) {
        case 0:
            scene.tweens.MoveLocal(o, {10, 0, 0}, Forever);
            break;
        case 1:
            scene.tweens.Move(o, {10, 0, 0}, Forever);
            break;
        case 2:
            scene.tweens.RotateLocal(o, {0, 90, 0}, Forever);
            break;
        case 3:
            scene.tweens.Scale(o, 2.0f, Forever);
            break;
        case 4:
            scene.tweens.Float(&o, 0, 1, Forever, [&sink](float v) { sink += v; });
            break;
        case 5:
            scene.tweens.MoveAlongCurve(o, curve, Forever, 10);
            break;
        default:
            scene.tweens.ShakeRotation(o, Forever, 5.0f, 1);
            break;
        }
    }
    Measure(state, scene);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_MixedTweens);

// Short tweens that restart from their completion callbacks: slots are recycled every few frames.
void BM_RestartingTweens(benchmark::State& state) {
    Scene scene;
    struct Restart {
        Kiln::TweenSystem* tweens;
        Kiln::SceneObject* object;
        void operator()() const {
            tweens->MoveLocal(*object, object->Transform().LocalPosition() + Kiln::VecOne, 0.05f,
                              Kiln::TweenOptions().OnComplete(*this));
        }
    };
    for (Kiln::SceneObject* object : scene.objects) {
        Restart{&scene.tweens, object}();
    }
    Measure(state, scene);
}
BENCHMARK(BM_RestartingTweens);

// A whole stack's flights set off in one frame: 610 curve tweens of 10 steps started at once, each with a
// completion callback, as a finish's takeover does. Reports the time to start one; stopping them again
// is not timed.
void BM_CurveTweenStarts(benchmark::State& state) {
    constexpr int Flights = 610;
    Scene scene;
    int completed = 0;
    for (auto _ : state) {
        for (int i = 0; i < Flights; ++i) {
            const float side = static_cast<float>(i % 9) - 4.0f;
            const Kiln::BezierSegment curve{{side, 0, 0}, {side + 1, 3, 1}, {0, 2, 28}, {0, 2.5f, 29}};
            scene.tweens.MoveAlongCurve(
                *scene.objects[static_cast<std::size_t>(i)], curve, 1, 10,
                Kiln::TweenOptions().SetEase(Kiln::Ease::Linear).OnComplete([&completed] { ++completed; }));
        }
        state.PauseTiming();
        scene.tweens.StopAll();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(completed);
    state.counters["ns_per_start"] =
        benchmark::Counter(static_cast<double>(Flights),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CurveTweenStarts);

} // namespace

BENCHMARK_MAIN();
