// The headless program's speed over the shipped content: the careful bot playing every level (each on a
// throwaway store, as --level does), the scene load that each such run starts with, and the whole level
// check. "sim/wall" is simulated seconds per wall second; the target is at least 2000 for the careful
// bot's levels and at most 10 s for the level check.
#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Tools/HeadlessRun.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"

#include "Varnholt/Manager/GameManager.hpp"
#include "core/Log.hpp"
#include "storage/MemoryStore.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

namespace {

std::filesystem::path Content() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

int LevelCount() {
    Varnholt::Play::GameEngineSetup setup;
    setup.content = Content();
    Varnholt::Play::GameEngine game(std::move(setup));
    game.LoadGame();
    return static_cast<int>(Varnholt::Manager::GameManager::Instance()->levels.size());
}

Varnholt::Tools::RunResult Play(int level, int levels) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", level);
    Varnholt::Tools::RunSettings settings;
    settings.seed = 1;
    settings.store = std::move(store);
    settings.content = Content();
    settings.levels = levels;
    settings.bot = Varnholt::Tools::BotKind::Careful;
    settings.botSeed = 2;
    return Varnholt::Tools::HeadlessRun(std::move(settings)).Run();
}

void Report(benchmark::State& state, int levels, double simulated, std::uint64_t frames) {
    state.counters["levels"] = levels;
    state.counters["simulated_s"] = simulated;
    state.counters["sim/wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate);
}

// One run over every level, level after level, as `varnholt --levels N` plays them: the result button
// reloads the scene after each level.
void BM_CarefulBotShippedLevels(benchmark::State& state) {
    Kiln::Log::SetQuiet(true);
    const int levels = LevelCount();
    Varnholt::Tools::RunResult result;
    for (auto _ : state) {
        result = Play(1, levels);
        if (result.status != Varnholt::Tools::RunResult::Status::Finished) {
            state.SkipWithError(result.message.c_str());
            return;
        }
    }
    Report(state, levels, result.simulatedSeconds, result.frames);
}
BENCHMARK(BM_CarefulBotShippedLevels)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every level on a new engine of its own (as --level and the level check play them): each run pays
// for loading the content.
void BM_CarefulBotEachLevelFresh(benchmark::State& state) {
    Kiln::Log::SetQuiet(true);
    const int levels = LevelCount();
    double simulated = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        simulated = 0;
        frames = 0;
        for (int level = 1; level <= levels; ++level) {
            const Varnholt::Tools::RunResult result = Play(level, 1);
            simulated += result.simulatedSeconds;
            frames += result.frames;
        }
    }
    Report(state, levels, simulated, frames);
}
BENCHMARK(BM_CarefulBotEachLevelFresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameSceneLoad(benchmark::State& state) {
    Kiln::Log::SetQuiet(true);
    for (auto _ : state) {
        Varnholt::Play::GameEngineSetup setup;
        setup.content = Content();
        Varnholt::Play::GameEngine game(std::move(setup));
        game.LoadGame();
        benchmark::DoNotOptimize(game.Engine().World().ObjectCount());
    }
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

// What the result button costs between two levels: the scene built again, the templates already loaded.
void BM_GameSceneReload(benchmark::State& state) {
    Kiln::Log::SetQuiet(true);
    Varnholt::Play::GameEngineSetup setup;
    setup.content = Content();
    Varnholt::Play::GameEngine game(std::move(setup));
    game.LoadGame();
    for (auto _ : state) {
        game.LoadGame();
        benchmark::DoNotOptimize(game.Engine().World().ObjectCount());
    }
}
BENCHMARK(BM_GameSceneReload)->Unit(benchmark::kMillisecond);

// The argument is the number of threads the plays run on (0: one per core).
void BM_CheckLevels(benchmark::State& state) {
    Kiln::Log::SetQuiet(true);
    for (auto _ : state) {
        std::ostringstream out;
        benchmark::DoNotOptimize(
            Varnholt::Tools::LevelCheck(Content(), static_cast<unsigned>(state.range(0))).Run(out));
    }
}
BENCHMARK(BM_CheckLevels)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
