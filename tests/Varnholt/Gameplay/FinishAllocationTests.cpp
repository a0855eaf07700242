#include "Varnholt/Support/FullStackFinish.hpp"
#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace {

using VarnholtTesting::FinishContent;
using VarnholtTesting::FinishSize;
using VarnholtTesting::FullStackFinish;

constexpr int MostFrames = 3000;
constexpr int ConfettiFrames = 120; // bursts of confetti from the pool after the level is completed

struct Played {
    bool completed = false;
    int allocations = 0;
    int firstAllocatingFrame = -1; // 0 is the takeover's
};

// From the takeover through the level-completed frame, then a while of confetti.
Played PlayFinish(FullStackFinish& scene) {
    Played played;
    const long long before = KilnTests::AllocationsSoFar();
    int afterCompletion = 0;
    for (int frame = 0; frame < MostFrames && afterCompletion < ConfettiFrames; ++frame) {
        const long long frameStart = KilnTests::AllocationsSoFar();
        if (frame == 0) {
            scene.Takeover();
        }
        scene.Frame();
        if (played.firstAllocatingFrame < 0 && KilnTests::AllocationsSoFar() != frameStart) {
            played.firstAllocatingFrame = frame;
        }
        afterCompletion += scene.LevelCompleted() ? 1 : 0;
    }
    played.completed = scene.LevelCompleted();
    played.allocations = static_cast<int>(KilnTests::AllocationsSoFar() - before);
    return played;
}

// The first finish on a thread readies what the finish reuses (routine frames, the log's line); every
// finish after it, in a new engine as in a new level, allocates nothing in any frame.
TEST(FinishAllocations, AFinishAllocatesNothingInAnyFrameOnceOneWasPlayed) {
    const FinishContent content;
    const FinishSize size{.teeth = 120, .parts = 12, .eatingTime = 1.0f, .piecesPerBurst = 3};
    {
        FullStackFinish first(content, size);
        ASSERT_TRUE(PlayFinish(first).completed);
    }
    FullStackFinish second(content, size);
    const Played played = PlayFinish(second);
    ASSERT_TRUE(played.completed);
    EXPECT_EQ(played.allocations, 0) << "first in frame " << played.firstAllocatingFrame;
}

// The finish readies its routines' frames when it is created: even a thread's first finish starts them
// without allocating at the takeover (a new thread has no frames kept from earlier routines).
TEST(FinishAllocations, AThreadsFirstTakeoverAllocatesNothing) {
    const FinishContent content;
    int takeoverAllocations = -1;
    std::thread([&content, &takeoverAllocations] {
        FullStackFinish scene(content,
                              FinishSize{.teeth = 60, .parts = 6, .eatingTime = 1.0f, .piecesPerBurst = 3});
        const KilnTests::AllocationCounter counter;
        scene.Takeover();
        scene.Frame();
        takeoverAllocations = counter.Count();
    }).join();
    EXPECT_EQ(takeoverAllocations, 0);
}

} // namespace
