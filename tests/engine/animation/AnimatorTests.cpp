/*
 * Checks how an animator stores named parameters, apart from playing clips. Values go in by name
 * and come back with the time of the last set and a count of sets, so a test moves the world's
 * clock, sets, and then reads. The kind of a parameter is fixed by its first set, and sets or
 * reads of another kind leave it unchanged. The later tests count heap allocations to pin down
 * where parameters and their names are stored, so they do their first sets either inside or
 * outside the counted span on purpose.
 */
#include "animation/Animator.hpp"

#include "core/Log.hpp"

#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kiln::Animator;

class AnimatorTest : public ::testing::Test {
protected:
    // Writes the clock directly and runs no frame, so a set that follows is stamped with exactly
    // this value and can be compared without a tolerance.
    void At(double time) { world.Time().time = time; }

    Kiln::World world{1};
    // Must stay below world: members are initialised in order of declaration, and this one creates
    // its object in that world.
    Animator& animator = world.CreateObject("tooth").AddComponent<Animator>();
};

TEST_F(AnimatorTest, KeepsTheLatestValueTimeAndCountOfEachKind) {
    At(1.0);
    animator.SetFloat("IdleTime", 0.25f);
    animator.SetBool("IsBiting", true);
    animator.SetInteger("Stage", 3);
    At(2.5);
    animator.SetFloat("IdleTime", 0.75f);
    animator.SetBool("IsBiting", false);

    EXPECT_FLOAT_EQ(animator.GetFloat("IdleTime"), 0.75f);
    EXPECT_FALSE(animator.GetBool("IsBiting"));
    EXPECT_EQ(animator.GetInteger("Stage"), 3);
    EXPECT_EQ(animator.LastSetTime("IdleTime"), 2.5);
    // Stage was not set again at 2.5, so it keeps its own stamp: times belong to a parameter, not
    // to the animator.
    EXPECT_EQ(animator.LastSetTime("Stage"), 1.0);
    EXPECT_EQ(animator.FindParameter("IdleTime")->count, 2);
    EXPECT_EQ(animator.FindParameter("Stage")->count, 1);
    EXPECT_EQ(animator.Parameters().size(), 3u); // one entry per name, however often it is set
}

TEST_F(AnimatorTest, TriggersCountEveryFiringAndStaySetUntilReset) {
    At(0.5);
    animator.SetTrigger("Bite");
    At(1.5);
    animator.SetTrigger("Bite");
    EXPECT_TRUE(animator.IsTriggerSet("Bite"));
    EXPECT_EQ(animator.TriggerCount("Bite"), 2);

    // The clock moves on before the reset, so a reset that stamped the trigger would show up as
    // 3.0 below.
    At(3.0);
    animator.ResetTrigger("Bite");
    EXPECT_FALSE(animator.IsTriggerSet("Bite"));
    EXPECT_EQ(animator.TriggerCount("Bite"), 2);  // a reset is not a firing
    EXPECT_EQ(animator.LastSetTime("Bite"), 1.5); // nor a set

    animator.SetTrigger("Bite");
    EXPECT_TRUE(animator.IsTriggerSet("Bite"));
    // The count goes on from 2 to 3; the reset cleared the set state but did not start the count
    // again.
    EXPECT_EQ(animator.TriggerCount("Bite"), 3);
}

TEST_F(AnimatorTest, NamesNeverSetReadAsDefaults) {
    animator.ResetTrigger("Disappear"); // resetting an unknown trigger adds nothing
    EXPECT_FALSE(animator.IsTriggerSet("Disappear"));
    EXPECT_EQ(animator.TriggerCount("Disappear"), 0);
    EXPECT_FALSE(animator.GetBool("IsBiting"));
    EXPECT_EQ(animator.GetFloat("IdleTime"), 0.0f);
    EXPECT_EQ(animator.GetInteger("Stage"), 0);
    // An empty optional tells a name that was never set from one that was set at time 0.
    EXPECT_FALSE(animator.LastSetTime("Boing").has_value());
    // Checked last, so that it covers the reads above as well as the reset: looking up an unknown
    // name must not create an entry.
    EXPECT_TRUE(animator.Parameters().empty());
}

TEST_F(AnimatorTest, TheFirstSetFixesTheKindAndAnotherKindIsIgnoredWithAWarning) {
    Kiln::LogCapture log;
    At(1.0);
    animator.SetBool("IsBiting", true);
    At(2.0);
    animator.SetFloat("IsBiting", 5.0f);
    animator.SetTrigger("IsBiting");

    // One warning for SetFloat and one for SetTrigger. The count is taken before the reads below,
    // which are of another kind too.
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("IsBiting", Kiln::LogLevel::Warning));
    EXPECT_TRUE(animator.GetBool("IsBiting"));
    EXPECT_EQ(animator.GetFloat("IsBiting"), 0.0f); // read as another kind: the default
    EXPECT_EQ(animator.TriggerCount("IsBiting"), 0);
    // The refused sets came at 2.0, so a stamp of 1.0 and a count of 1 show that they changed
    // neither.
    EXPECT_EQ(animator.LastSetTime("IsBiting"), 1.0);
    EXPECT_EQ(animator.FindParameter("IsBiting")->count, 1);
}

TEST_F(AnimatorTest, SwitchedOffItStillTakesValues) {
    animator.SetEnabled(false);
    EXPECT_FALSE(animator.Enabled());
    animator.SetTrigger("Disappear");
    animator.SetFloat("IdleTime", 0.5f);
    EXPECT_EQ(animator.TriggerCount("Disappear"), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("IdleTime"), 0.5f);
}

TEST_F(AnimatorTest, NameIsCopiedNotReferenced) {
    {
        std::string name = "a name longer than the small string buffer";
        animator.SetInteger(name, 7);
        // Overwrites the characters at the same length, so a stored view of this string would no
        // longer match the name looked up below.
        name.assign(name.size(), 'x');
    }
    EXPECT_EQ(animator.GetInteger("a name longer than the small string buffer"), 7);
}

TEST_F(AnimatorTest, SettingKnownParametersEveryFrameAllocatesNothing) {
    // The names a tooth uses, with long ones that would not fit a small-string buffer.
    constexpr const char* names[] = {"IdleTime", "IsBiting", "Bite", "a rather long parameter name", "Stage"};
    // The first sets are made before counting starts, because storing a new long name and going
    // past the in-place parameters with a fifth name may both allocate.
    animator.SetFloat(names[0], 0);
    animator.SetBool(names[1], false);
    animator.SetTrigger(names[2]);
    animator.SetFloat(names[3], 0);
    animator.SetInteger(names[4], 0);

    KilnTests::AllocationCounter allocations;
    for (int frame = 0; frame < 1000; ++frame) {
        At(frame / 60.0);
        animator.SetFloat(names[0], static_cast<float>(frame % 60) / 60.0f);
        animator.SetBool(names[1], frame % 2 == 0);
        animator.SetTrigger(names[2]);
        animator.ResetTrigger(names[2]);
        animator.SetFloat(names[3], 1.0f);
        animator.SetInteger(names[4], frame);
        (void)animator.GetFloat(names[3]);
        (void)animator.TriggerCount(names[2]);
    }
    EXPECT_EQ(allocations.Count(), 0);
    // One firing from the first sets plus 1000 from the loop; the reset in each frame takes none
    // away.
    EXPECT_EQ(animator.TriggerCount("Bite"), 1001);

    KilnTests::AllocationCounter firstUse; // the counter does see a new long name being stored
    animator.SetFloat("another rather long parameter name", 1.0f);
    EXPECT_GT(firstUse.Count(), 0);
}

TEST_F(AnimatorTest, AFewParametersAreStoredInPlaceAndMoreMoveToTheHeapKeepingTheirValues) {
    // What a tooth does in the frame it takes off: its first set of a flag and a trigger.
    {
        // The four names are short and new, so this covers the creation of entries and not just
        // their update.
        KilnTests::AllocationCounter allocations;
        animator.SetFloat("IdleTime", 0.5f);
        animator.SetBool("IsBiting", true);
        animator.SetTrigger("Bite");
        animator.SetInteger("Stage", 2);
        EXPECT_EQ(allocations.Count(), 0);
    }
    animator.SetFloat("Fifth", 5.0f); // past the stored-in-place ones
    animator.SetBool("Sixth", true);
    // The fifth set moves the four earlier entries and the sixth adds to the moved ones; the reads
    // below check values from both sides of the move.
    EXPECT_EQ(animator.Parameters().size(), 6u);
    EXPECT_FLOAT_EQ(animator.GetFloat("IdleTime"), 0.5f);
    EXPECT_TRUE(animator.GetBool("IsBiting"));
    EXPECT_EQ(animator.TriggerCount("Bite"), 1);
    EXPECT_EQ(animator.GetInteger("Stage"), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("Fifth"), 5.0f);
    EXPECT_TRUE(animator.GetBool("Sixth"));
}

TEST_F(AnimatorTest, AConstantNameIsViewedAndARuntimeNameIsCopiedAndOutlivesItsSource) {
    static constexpr Kiln::AnimatorParameterId constant{"a constant name longer than a short string"};
    static_assert(constant.isConstant);
    {
        // The name is too long for a short string, so a copy of it would be seen as an allocation.
        KilnTests::AllocationCounter allocations;
        animator.SetFloat(constant, 1.0f);
        EXPECT_EQ(allocations.Count(), 0); // nothing copied
    }
    {
        std::string runtime = "a name made at run time, longer than a short string";
        const Kiln::AnimatorParameterId id{runtime};
        EXPECT_FALSE(id.isConstant);
        animator.SetFloat(id, 2.0f);
        runtime.assign(runtime.size(), 'x'); // the caller's text changes and then goes
    }
    // Two parameters exist already, so the third of these names is the fifth entry and forces the
    // move. Both the viewed and the copied name must survive it.
    for (const char* name : {"Third", "Fourth", "Fifth"}) { // past the stored-in-place ones: moved
        animator.SetTrigger(name);
    }
    EXPECT_FLOAT_EQ(animator.GetFloat(constant), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(std::string("a name made at run time, longer than a short string")),
                    2.0f);
    EXPECT_EQ(animator.FindParameter(constant)->Name(), constant.name);
    EXPECT_EQ(animator.TriggerCount("Fifth"), 1);
}

TEST_F(AnimatorTest, NamesWithTheSameHashStayApart) {
    // Ids compare their hashes first; equal names must still be compared, and different ones told apart.
    constexpr Kiln::AnimatorParameterId constant{"Bite"};
    // The hash can be worked out at compile time, and an id built from a run-time string must
    // agree with it, or the two sets of "Bite" below would land in separate entries.
    static_assert(constant.hash == Kiln::AnimatorParameterId::Hash("Bite"));
    animator.SetTrigger(constant);
    animator.SetTrigger(std::string("Bite"));
    animator.SetTrigger("Bit");
    EXPECT_EQ(animator.TriggerCount("Bite"), 2);
    EXPECT_EQ(animator.TriggerCount("Bit"), 1);
}

} // namespace
