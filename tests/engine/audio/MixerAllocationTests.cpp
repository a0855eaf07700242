// The mixer's promise to the frame loop: once its sounds are added, playing and mixing allocate nothing.
#include "audio/Mixer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

long long allocations = 0;

} // namespace

// Kept out of line, so that the compiler does not see malloc and free paired with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace Kiln {
namespace {

TEST(MixerAllocation, PlayingStealingAndMixingAllocateNothing) {
    Mixer mixer;
    const SoundId sound = mixer.AddSound(SoundBuffer("tone", std::vector<float>(4800, 0.1f)));
    std::vector<float> block(512 * AudioChannels);
    const long long before = allocations;
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 5; ++i) {
            mixer.Play(sound, 0.2f, 0.5f + 0.1f * static_cast<float>(i), 0.3f);
        }
        mixer.Mix(block);
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(mixer.StolenVoices(), 0u);
}

} // namespace
} // namespace Kiln
