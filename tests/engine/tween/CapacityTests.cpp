/*
 * Checks how the tween system's capacity behaves when it is enough, when it is exceeded and when
 * slots come free again. Each test sets a capacity, starts tweens and sequences on freshly made
 * objects and then reads the capacities and the captured log. Growth may cost one warning of each
 * kind but must not lose a tween or a callback.
 */
#include "TweenFixture.hpp"

#include "core/Log.hpp"

#include <vector>

namespace {

class TweenCapacity : public TweenTesting::TweenFixture {
protected:
    // The world owns the objects; the pointers are only borrowed and hold as long as the objects
    // exist.
    std::vector<Kiln::SceneObject*> Objects(int count) {
        std::vector<Kiln::SceneObject*> objects;
        objects.reserve(count);
        for (int i = 0; i < count; ++i) {
            objects.push_back(&world.CreateObject(std::string("o").append(std::to_string(i))));
        }
        return objects;
    }

    // A fixture member, so it captures from before SetCapacity until the test ends.
    Kiln::LogCapture log;
};

TEST_F(TweenCapacity, TheGamesCapacityHoldsItsTweensWithoutAWarning) {
    tweens.SetCapacity(1500, 50);
    for (Kiln::SceneObject* o : Objects(1500)) {
        tweens.MoveLocal(*o, {1, 0, 0}, 1);
    }
    for (int i = 0; i < 50; ++i) {
        tweens.CreateSequence();
    }
    Step(0.5f);
    EXPECT_EQ(tweens.ActiveTweenCount(), 1500u);
    EXPECT_EQ(tweens.TweenCapacity(), 1500u);
    EXPECT_EQ(tweens.SequenceCapacity(), 50u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(TweenCapacity, GoingPastTheCapacityGrowsWithOneWarningAndDropsNothing) {
    tweens.SetCapacity(4, 2);
    int completed = 0;
    const std::vector<Kiln::SceneObject*> objects = Objects(40);
    for (Kiln::SceneObject* o : objects) { // grows several times
        tweens.MoveLocal(*o, {7, 0, 0}, 1, Kiln::TweenOptions().OnComplete([&] { ++completed; }));
    }
    int sequencesDone = 0;
    for (int i = 0; i < 10; ++i) {
        tweens.CreateSequence([&] { ++sequencesDone; });
    }
    // 40 tweens outgrow 4 slots and 10 sequences outgrow 2, yet repeated growth adds no further
    // warnings.
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 2); // one for tweens, one for sequences
    EXPECT_TRUE(log.Contains("Tween capacity of 4 exceeded", Kiln::LogLevel::Warning));
    EXPECT_GE(tweens.TweenCapacity(), 40u);
    // Two half-second steps make up the full 1 s, so each tween started before or after a growth
    // should have ended.
    Steps(2, 0.5f);
    EXPECT_EQ(completed, 40);
    EXPECT_EQ(sequencesDone, 10);
    for (Kiln::SceneObject* o : objects) {
        EXPECT_EQ(o->Transform().LocalPosition().x, 7);
    }
}

TEST_F(TweenCapacity, FinishedSlotsAreReusedWithoutGrowing) {
    tweens.SetCapacity(4, 1);
    const std::vector<Kiln::SceneObject*> objects = Objects(4);
    for (int round = 0; round < 5; ++round) {
        for (Kiln::SceneObject* o : objects) {
            tweens.MoveLocal(*o, {1, 0, 0}, 0.1f);
        }
        tweens.CreateSequence();
        // Ends the round's tweens, which last exactly 0.1 s, and its empty sequence. Their slots
        // are free before the next round, so 20 tweens in all pass through 4 slots.
        Step(0.1f);
    }
    EXPECT_EQ(tweens.TweenCapacity(), 4u);
    EXPECT_EQ(tweens.SequenceCapacity(), 1u);
    EXPECT_EQ(log.Entries().size(), 0u);
}

} // namespace
