// One engine frame with 1,000 objects carrying a per-frame component and 1,500 running transform tweens,
// and the heap allocations of a steady-state frame (target: none).
#include "support/ReplacedAllocator.hpp"

#include "runtime/Behaviour.hpp"
#include "runtime/Engine.hpp"

#include <benchmark/benchmark.h>

namespace {

// Turns its object 90 degrees per second about y, scaled by the frame time, so every object's
// transform changes in every measured frame.
class Spinner : public Kiln::Behaviour {
public:
    void OnFrame() override {
        auto& t = Transform();
        t.SetLocalEulerAngles(t.LocalEulerAngles() + Kiln::Vec3{0, 90 * DeltaTime(), 0});
    }
};

// Targets are reused in turn, so with 1,000 objects the first 500 carry two tweens and the rest
// one. The list must not be empty, since the index is taken modulo its size.
void StartTweens(Kiln::Engine& engine, std::vector<Kiln::SceneObject*>& targets) {
    for (std::size_t i = 0; i < 1500; ++i) {
        Kiln::SceneObject& target = *targets[i % targets.size()];
        // The duration is far longer than the simulated time of a benchmark run, so no tween is
        // meant to finish and lighten the load midway.
        engine.Tweens().MoveLocal(target, {0, 0, 1000}, 1e6f,
                                  Kiln::TweenOptions().SetEase(Kiln::Ease::Linear));
    }
}

void BM_Frame(benchmark::State& state) {
    Kiln::EngineSetup setup;
    setup.seed = 1;
    Kiln::Engine engine(std::move(setup));
    // Room for all the tweens is set before they start, so that their storage need not grow while
    // frames are measured.
    engine.Tweens().SetCapacity(1500, 50);
    std::vector<Kiln::SceneObject*> targets;
    for (int i = 0; i < 1000; ++i) {
        auto& object = engine.World().CreateObject("Object");
        object.AddComponent<Spinner>();
        targets.push_back(&object);
    }
    StartTweens(engine, targets);
    engine.RunFrames(10); // warm up: first-frame steps, storage settles
    // The baseline is read after the set-up and warm-up, which keeps their allocations out of the
    // per-frame figure.
    const long long before = KilnTests::AllocationsSoFar();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(Kiln::Engine::HeadlessFrameTime);
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(KilnTests::AllocationsSoFar() - before) / static_cast<double>(frames));
    // Reported as a check on the load: it should still read 1500 at the end.
    state.counters["tweens"] = static_cast<double>(engine.Tweens().ActiveTweenCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
