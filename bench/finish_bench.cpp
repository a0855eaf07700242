// A finish objective eaten by a full stack of 610 teeth, frame by frame on the runtime engine: the
// takeover sends 610 flights along their curves, every tooth turns each frame and closes in on its part
// once it lands, the repeating steps remove parts (each with a pooled splash and a pooled coin burst)
// and spend teeth (each bursting into pieces that shrink away), until the level is completed.
//
// One iteration is one whole finish, from the takeover to the completed level. Reported per iteration:
//   mean_us / worst_us       the mean and the worst frame (the takeover is part of the first frame)
//   takeover_us              the first frame, with the takeover (610 flights set off): the worst of them
//   mean_takeover_us         the mean of the first frames, to set beside the mean frames below
//   worst_after_takeover_us  the worst of the other frames
//   mean_flight_us           the mean frame while the teeth fly
//   mean_eating_us           the mean frame while parts and teeth are removed
//   allocs/frame flight      heap allocations per frame while the teeth fly (after the takeover frame)
//   allocs/frame eating      heap allocations per frame while parts and teeth are removed
//   allocs takeover          heap allocations in the takeover frame
//   allocs/finish            heap allocations in all the frames of one finish, the takeover included
//   frames                   frames from the takeover to the completed level
#include "support/ReplacedAllocator.hpp"

#include "Varnholt/Support/FullStackFinish.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using VarnholtTesting::FinishContent;
using VarnholtTesting::FullStackFinish;

struct FrameStats {
    double totalSeconds = 0;
    double worstSeconds = 0;
    double worstTakeoverSeconds = 0;
    double takeoverSeconds = 0;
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
    FinishContent content;
    FrameStats stats;
    int iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<FullStackFinish>(content, VarnholtTesting::FinishSize{});
        const double takeover = scene->World().Time().time;
        const double delay = Varnholt::Data::GameData::Instance().objectiveSettings.startObjectiveDelay;
        state.ResumeTiming();

        double iterationSeconds = 0;
        bool first = true;
        while (!scene->LevelCompleted()) {
            const long long allocationsBefore = KilnTests::AllocationsSoFar();
            const auto start = std::chrono::steady_clock::now();
            if (first) {
                scene->Takeover();
            }
            scene->Frame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const long long allocations = KilnTests::AllocationsSoFar() - allocationsBefore;
            stats.allAllocations += allocations;
            if (first) {
                stats.takeoverAllocations += allocations;
                stats.takeoverSeconds += seconds;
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
    state.counters["mean_takeover_us"] = stats.takeoverSeconds / iterations * 1e6;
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
