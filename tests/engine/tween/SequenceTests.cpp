/*
 * Checks how a sequence ends: by completing once its joined tweens have completed, or quietly when
 * it or a joined tween is stopped. The tests build tweens and sequences on the fixture's tween
 * system, advance time with Step or Steps, and read what ran from one shared list, to which the
 * completion callbacks add a name. The position of a name in that list shows when its callback ran
 * relative to the others, and a missing name shows that a callback was dropped.
 */
#include "TweenFixture.hpp"

#include <string>
#include <vector>

namespace {

using Kiln::Sequence;
using Kiln::TweenHandle;

class SequenceTest : public TweenTesting::TweenFixture {
protected:
    // The name is captured by value because the callback runs in a later update, when the caller's
    // string may be gone.
    Kiln::TweenOptions Noting(const std::string& name) {
        return Kiln::TweenOptions().OnComplete([this, name] { order.push_back(name); });
    }
    std::function<void()> NoteSequence() {
        return [this] { order.emplace_back("sequence"); };
    }

    std::vector<std::string> order;
};

TEST_F(SequenceTest, CompletesOnceAfterAllJoinedTweensHaveCompleted) {
    Sequence sequence = tweens.CreateSequence(NoteSequence());
    sequence.Join(tweens.MoveLocal(root, {1, 0, 0}, 0.5f, Noting("short")))
        .Join(tweens.RotateLocal(object, {0, 90, 0}, 1, Noting("long")));
    Step(0.5f);
    EXPECT_EQ(order, std::vector<std::string>{"short"});
    EXPECT_TRUE(sequence.IsActive());
    // At 1 s the long tween and the sequence complete in the same update, and the tween's own
    // callback must come first.
    Step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"short", "long", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());
    Steps(3, 0.5f);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstUpdate) {
    Sequence sequence = tweens.CreateSequence();
    sequence.OnComplete(NoteSequence()); // the callback may also be attached after creation
    EXPECT_TRUE(order.empty());
    Step(0);
    EXPECT_EQ(order, std::vector<std::string>{"sequence"});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ASequenceCreatedInACallbackCompletesOnTheNextUpdate) {
    tweens.MoveLocal(root, {1, 0, 0}, 0.5f,
                     Kiln::TweenOptions().OnComplete([this] { tweens.CreateSequence(NoteSequence()); }));
    Step(0.5f);
    // The sequence is empty, yet it must not complete within the update that created it, so
    // nothing is noted until the next step.
    EXPECT_TRUE(order.empty());
    Step(0.1f);
    EXPECT_EQ(order, std::vector<std::string>{"sequence"});
}

TEST_F(SequenceTest, StoppingASequenceStopsItsTweensWhereTheyAre) {
    Sequence sequence = tweens.CreateSequence(NoteSequence());
    const TweenHandle move = tweens.MoveLocal(root, {1, 0, 0}, 1, Noting("move"));
    tweens.MoveLocal(other, {1, 0, 0}, 1, Noting("free"));
    sequence.Join(move);
    Step(0.5f);
    sequence.Stop();
    // The position is read after the stop, halfway through the 1 s move. The steps that follow add
    // 2 s, so any further movement would show in the exact comparison.
    const float stoppedAt = root.Transform().LocalPosition().x;
    Steps(4, 0.5f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(root.Transform().LocalPosition().x, stoppedAt);
    EXPECT_EQ(order, std::vector<std::string>{"free"}); // a tween outside the sequence goes on
}

// A sequence runs as one: a joined tween that ends without completing ends the sequence the same way.
TEST_F(SequenceTest, AJoinedTweenEndingWithoutCompletingEndsTheSequenceQuietly) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "target destroyed" : "tween stopped");
        order.clear();
        Kiln::SceneObject& target = world.CreateObject("target");
        Sequence sequence = tweens.CreateSequence(NoteSequence());
        const TweenHandle doomed = tweens.MoveLocal(target, {1, 0, 0}, 1, Noting("doomed"));
        const TweenHandle partner = tweens.MoveLocal(root, {1, 0, 0}, 1, Noting("partner"));
        sequence.Join(doomed).Join(partner);
        Step(0.5f);
        if (destroy) {
            world.Destroy(target);
        } else {
            doomed.Stop();
        }
        // This brings the total to 2 s, well past both 1 s durations, so an empty list proves that
        // neither the partner nor the sequence completed.
        Steps(3, 0.5f);
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_FALSE(partner.IsActive());
        EXPECT_TRUE(order.empty());
    }
}

TEST_F(SequenceTest, JoinIgnoresTweensThatEndedOrBelongElsewhere) {
    Sequence first = tweens.CreateSequence([this] { order.emplace_back("first"); });
    Sequence second = tweens.CreateSequence([this] { order.emplace_back("second"); });
    const TweenHandle ended = tweens.MoveLocal(root, {1, 0, 0}, 1);
    ended.Stop();
    const TweenHandle taken = tweens.MoveLocal(other, {1, 0, 0}, 1);
    first.Join(taken);
    // None of the three joins takes effect: one tween has ended, one already belongs to the first
    // sequence, and the last handle is empty.
    second.Join(ended).Join(taken).Join(TweenHandle{});
    Step(0.5f);
    EXPECT_EQ(order, std::vector<std::string>{"second"}); // nothing joined it, so it completed at once
    Step(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(SequenceTest, AStoppedSequenceHandleStaysInactiveWhenItsSlotIsReused) {
    Sequence old = tweens.CreateSequence(NoteSequence());
    old.Stop();
    Sequence fresh = tweens.CreateSequence(NoteSequence());
    // The checks below mean something only if both handles name the same slot, so the test stops
    // here if they don't.
    ASSERT_EQ(fresh.Index(), old.Index());
    // Neither call through the old handle may reach the new sequence: it stays active and keeps
    // its own callback, so "sequence" is noted and not "old".
    old.Stop();
    old.OnComplete([this] { order.emplace_back("old"); });
    EXPECT_TRUE(fresh.IsActive());
    Step(0);
    EXPECT_EQ(order, std::vector<std::string>{"sequence"});
}

} // namespace
