// Audio cost: mixing one second of 48 kHz stereo with every one of the mixer's 32 voices busy, in the
// 1024-frame blocks the streaming backend asks for. Reports the CPU time per second of audio (the
// target is at most 5 ms on one core) and the heap allocations per second mixed, which must be zero.
// Also the start-up cost of synthesising the game's sounds.
#include "support/ReplacedAllocator.hpp"

#include "Varnholt/Audio/GameSounds.hpp"

#include "audio/Mixer.hpp"
#include "audio/SoundSynth.hpp"
#include "storage/MemoryStore.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr std::size_t BlockFrames = 1024;

// A rich two-second sound, so that no voice ends inside the measured second.
Kiln::SoundBuffer LongSound() {
    Kiln::ToneLayer saw{Kiln::Waveform::Saw, 220, 880, 2.0f, 0, 0.4f, {0.01f, 0.1f, 0.7f, 0.1f}};
    Kiln::ToneLayer noise{Kiln::Waveform::Noise, 3000, 500, 2.0f, 0, 0.2f, {0.01f, 0.1f, 0.7f, 0.1f}};
    return Kiln::SoundSynth::Render({"long", {saw, noise}});
}

// pitchSpread 0: every voice at its own rate of 1 (no interpolation needed, though the mixer does not
// special-case it); otherwise pitches spread over 0.5 .. 1.9.
void MixOneSecond(benchmark::State& state, float pitchSpread) {
    Kiln::Mixer mixer;
    const Kiln::SoundId sound = mixer.AddSound(LongSound());
    std::vector<float> block(BlockFrames * Kiln::AudioChannels);
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mixer.StopAll();
        for (int v = 0; v < Kiln::Mixer::MaxVoices; ++v) {
            const float step = static_cast<float>(v) / (Kiln::Mixer::MaxVoices - 1);
            mixer.Play(sound, 0.05f, 1.0f + pitchSpread * (step - 0.5f) * (step < 0.5f ? 1.0f : 1.8f),
                       2 * step - 1);
        }
        state.ResumeTiming();
        const long long before = KilnTests::AllocationsSoFar();
        for (std::size_t mixed = 0; mixed < static_cast<std::size_t>(Kiln::AudioSampleRate);
             mixed += BlockFrames) {
            mixer.Mix(block);
            benchmark::DoNotOptimize(block.data());
        }
        allocations += KilnTests::AllocationsSoFar() - before;
        benchmark::ClobberMemory();
    }
    state.counters["voices_at_end"] = mixer.ActiveVoices();
    state.counters["allocs_per_second_mixed"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_MixOneSecond32VoicesPlainRate(benchmark::State& state) {
    MixOneSecond(state, 0);
}
void BM_MixOneSecond32VoicesPitched(benchmark::State& state) {
    MixOneSecond(state, 1);
}
BENCHMARK(BM_MixOneSecond32VoicesPlainRate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixOneSecond32VoicesPitched)->Unit(benchmark::kMillisecond);

void BM_SynthesiseTheGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        Kiln::Mixer mixer;
        Kiln::MemoryStore store;
        Varnholt::Audio::GameSounds sounds(mixer, store);
        benchmark::DoNotOptimize(mixer.SoundCount());
    }
}
BENCHMARK(BM_SynthesiseTheGameSounds)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
