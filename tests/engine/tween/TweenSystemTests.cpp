#include "TweenFixture.hpp"

#include "core/Log.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kiln::TweenHandle;
using Kiln::Vec3;
using TweenTesting::Linear;

class TweenSystemTest : public TweenTesting::TweenFixture {
protected:
    Kiln::TweenOptions Counting(int& count) {
        return Kiln::TweenOptions().SetEase(Kiln::Ease::Linear).OnComplete([&count] { ++count; });
    }
    float X(const Kiln::SceneObject& o) const { return o.Transform().LocalPosition().x; }

    Kiln::LogCapture log;
};

TEST_F(TweenSystemTest, CompletionCallbackRunsOnceAfterTheEndValueIsSet) {
    float seen = -1;
    int runs = 0;
    const TweenHandle handle = tweens.MoveLocal(root, {4, 0, 0}, 1, Kiln::TweenOptions().OnComplete([&] {
        ++runs;
        seen = X(root);
    }));
    Step(0.5f);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(handle.IsActive());
    Step(0.5f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, 4);
    Steps(10, 0.5f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
}

TEST_F(TweenSystemTest, StopLeavesTheValueAndNeverCompletes) {
    int runs = 0;
    const TweenHandle handle = tweens.MoveLocal(root, {4, 0, 0}, 1, Counting(runs));
    Step(0.5f);
    handle.Stop();
    EXPECT_FALSE(handle.IsActive());
    Steps(4, 0.5f);
    EXPECT_EQ(X(root), 2);
    EXPECT_EQ(runs, 0);
    handle.Stop(); // again: nothing to stop
    TweenHandle{}.Stop();
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST_F(TweenSystemTest, AStaleHandleNeverTouchesTheTweenThatReusedItsSlot) {
    const TweenHandle first = tweens.MoveLocal(root, {1, 0, 0}, 0.1f);
    Step(0.1f);
    const TweenHandle second = tweens.MoveLocal(other, {1, 0, 0}, 1);
    ASSERT_EQ(second.Index(), first.Index()); // the finished slot was reused
    EXPECT_FALSE(first.IsActive());
    first.Stop();
    EXPECT_TRUE(second.IsActive());
}

TEST_F(TweenSystemTest, StopAllStopsEveryTweenAndSequenceWithoutCompleting) {
    int runs = 0;
    tweens.MoveLocal(root, {4, 0, 0}, 1, Counting(runs));
    tweens.RotateLocal(other, {0, 90, 0}, 1, Counting(runs));
    tweens.Float(
        nullptr, 0, 1, 1, [](float) {}, Counting(runs));
    tweens.ShakeRotation(object, 1, 5.0f, 10, 90, true, Counting(runs));
    Kiln::Sequence sequence = tweens.CreateSequence([&] { ++runs; });
    sequence.Join(tweens.Scale(other, 2.0f, 1, Counting(runs)));
    Step(0.5f);
    tweens.StopAll();
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
    EXPECT_EQ(tweens.ActiveSequenceCount(), 0u);
    EXPECT_FALSE(sequence.IsActive());
    Steps(4, 0.5f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(X(root), 2);
}

TEST_F(TweenSystemTest, ADestroyedTargetStopsItsTweenQuietly) {
    struct Case {
        std::string name;
        bool flush; // destruction carried out, or only queued for the end of the frame
        float delay;
    };
    for (const Case& c : {Case{"destroyed", true, 0}, Case{"queued", false, 0}, Case{"in delay", true, 1}}) {
        SCOPED_TRACE(c.name);
        Kiln::SceneObject& doomed = world.CreateObject("doomed");
        int runs = 0;
        const TweenHandle move = tweens.MoveLocal(
            doomed, {4, 0, 0}, 0.5f, Kiln::TweenOptions().SetDelay(c.delay).OnComplete([&] { ++runs; }));
        const TweenHandle value = tweens.Float(&doomed, 0, 1, 0.5f, [&](float) { ++runs; });
        Step(0.1f);
        runs = 0;
        world.Destroy(doomed);
        if (c.flush) {
            world.FlushDestroyed();
        }
        Steps(10, 0.1f);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(value.IsActive());
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(TweenSystemTest, AFloatTweenWithoutOwnerRunsOnItsOwn) {
    std::vector<float> values;
    tweens.Float(
        nullptr, 10, 20, 1, [&](float v) { values.push_back(v); }, Linear());
    Steps(4, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{12.5f, 15, 17.5f, 20}));
}

TEST_F(TweenSystemTest, StopTweensOfStopsOnlyThatObjectsTweens) {
    tweens.MoveLocal(root, {4, 0, 0}, 1);
    tweens.Scale(root, 2.0f, 1);
    tweens.Float(&root, 0, 1, 1, [](float) {});
    const TweenHandle kept = tweens.MoveLocal(other, {4, 0, 0}, 1);
    EXPECT_EQ(tweens.StopTweensOf(root), 3);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.ActiveTweenCount(), 1u);
}

TEST_F(TweenSystemTest, ACallbackThatStartsATweenStartsItForTheNextUpdate) {
    int bounces = 0;
    std::function<void()> bounce = [&] {
        ++bounces;
        tweens.MoveLocal(root, {X(root) == 0 ? 1.0f : 0.0f, 0, 0}, 0.5f,
                         Kiln::TweenOptions().OnComplete(bounce));
    };
    tweens.MoveLocal(root, {1, 0, 0}, 0.5f,
                     Kiln::TweenOptions().SetEase(Kiln::Ease::Linear).OnComplete(bounce));
    Step(0.5f);
    EXPECT_EQ(bounces, 1);
    EXPECT_EQ(X(root), 1); // the new tween has not moved yet
    Step(0.5f);
    EXPECT_EQ(X(root), 0);
    Steps(4, 0.5f);
    EXPECT_EQ(bounces, 6);
    EXPECT_EQ(tweens.ActiveTweenCount(), 1u);
}

TEST_F(TweenSystemTest, ACallbackThatStopsAllCancelsTheCallbacksStillDue) {
    int later = 0;
    const TweenHandle first = tweens.MoveLocal(root, {1, 0, 0}, 0.5f, Kiln::TweenOptions().OnComplete([&] {
        tweens.StopAll();
        tweens.MoveLocal(other, {3, 0, 0}, 0.5f, Linear()); // started after the stop: it runs
    }));
    const TweenHandle second = tweens.MoveLocal(object, {1, 0, 0}, 0.5f, Counting(later));
    const TweenHandle running = tweens.MoveLocal(parent, {1, 0, 0}, 5, Counting(later));
    ASSERT_LT(first.Index(), second.Index()); // callbacks run in slot order
    Step(0.5f);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(running.IsActive());
    EXPECT_EQ(X(object), 1);                  // it had reached its end, only its callback was cancelled
    EXPECT_EQ(tweens.ActiveTweenCount(), 1u); // the one started after the stop; nothing released twice
    EXPECT_NE(tweens.MoveLocal(root, {0, 0, 0}, 1).Index(), tweens.MoveLocal(root, {0, 0, 0}, 1).Index());
    Step(0.5f);
    EXPECT_EQ(X(other), 3);
}

TEST_F(TweenSystemTest, ASetterMayStopAllOrGrowThePoolDuringTheWalk) {
    tweens.SetCapacity(2, 1);
    int created = 0;
    tweens.Float(
        nullptr, 0, 1, 1,
        [&](float v) {
            if (v < 0.3f) {
                for (int i = 0; i < 20; ++i, ++created) {
                    tweens.MoveLocal(other, {1, 0, 0}, 10); // grows the pool while it is being walked
                }
            } else {
                tweens.StopAll();
            }
        },
        Linear());
    const TweenHandle after = tweens.MoveLocal(root, {1, 0, 0}, 10, Linear());
    Step(0.25f);
    EXPECT_EQ(created, 20);
    EXPECT_EQ(X(other), 0); // born in this update: not moved yet
    EXPECT_NEAR(X(root), 0.025f, 1e-6f);
    Step(0.25f); // the setter stops everything, including tweens later in the walk
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
    EXPECT_FALSE(after.IsActive());
    EXPECT_NEAR(X(root), 0.025f, 1e-6f);
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 1); // the growth
}

// The walk over the pool ends once every live tween has moved. Live tweens behind many free slots, a
// setter that stops a tween before its turn and one that starts a tween in a freed slot must not end it
// early: every tween alive before the update moves exactly once.
TEST_F(TweenSystemTest, TheWalkReachesEveryLiveTweenWhereverItsSlotIs) {
    std::vector<TweenHandle> spread;
    spread.reserve(12);
    for (int i = 0; i < 12; ++i) {
        spread.push_back(tweens.MoveLocal(other, {1, 0, 0}, 10, Linear()));
    }
    TweenHandle stoppedLater;
    tweens.Float(
        nullptr, 0, 1, 10,
        [&](float) {
            stoppedLater.Stop();
            tweens.MoveLocal(object, {1, 0, 0}, 10, Linear()); // takes the freed slot: waits a turn
        },
        Linear());
    stoppedLater = tweens.MoveLocal(parent, {1, 0, 0}, 10, Linear());
    for (std::size_t i = 0; i + 1 < spread.size(); ++i) {
        spread[i].Stop(); // frees the low slots; the last live ones sit behind them
    }
    const TweenHandle last = tweens.MoveLocal(root, {1, 0, 0}, 10, Linear());
    ASSERT_GT(last.Index(), spread.front().Index());
    Step(1);
    EXPECT_NEAR(X(root), 0.1f, 1e-6f);
    EXPECT_NEAR(X(other), 0.1f, 1e-6f); // the last of the spread ones, alone behind free slots
    EXPECT_EQ(object.Transform().LocalPosition().x, 0); // born in this update
    Step(1);
    EXPECT_NEAR(X(root), 0.2f, 1e-6f);
    EXPECT_NEAR(object.Transform().LocalPosition().x, 0.1f, 1e-6f);
}

TEST_F(TweenSystemTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    int runs = 0;
    tweens.MoveLocal(root, {1, 0, 0}, 0.1f,
                     Kiln::TweenOptions().OnComplete([] { throw std::runtime_error("boom"); }));
    tweens.Float(nullptr, 0, 1, 0.1f, [](float) { throw std::runtime_error("bad setter"); });
    tweens.MoveLocal(other, {1, 0, 0}, 0.1f, Counting(runs));
    Step(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains("boom", Kiln::LogLevel::Error));
    EXPECT_TRUE(log.Contains("bad setter", Kiln::LogLevel::Error));
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
}

} // namespace
