// The mixer's promise to the frame loop: once its sounds are added, playing and mixing allocate nothing.
#include "audio/Mixer.hpp"

#include <gtest/gtest.h>

#include "support/ReplacedAllocator.hpp"

#include <vector>

namespace Kiln {
namespace {

TEST(MixerAllocation, PlayingStealingAndMixingAllocateNothing) {
    Mixer mixer;
    const SoundId sound = mixer.AddSound(SoundBuffer("tone", std::vector<float>(4800, 0.1f)));
    std::vector<float> block(512 * AudioChannels);
    KilnTests::AllocationCounter counter;
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 5; ++i) {
            mixer.Play(sound, 0.2f, 0.5f + 0.1f * static_cast<float>(i), 0.3f);
        }
        mixer.Mix(block);
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(mixer.StolenVoices(), 0u);
}

} // namespace
} // namespace Kiln
