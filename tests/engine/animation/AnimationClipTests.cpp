#include "animation/AnimationSystem.hpp"
#include "animation/Animator.hpp"
#include "core/Log.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/TextLabel.hpp"

#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::AnimationClip;
using Kiln::AnimationKey;
using Kiln::AnimationTrack;
using Kiln::Vec4;

AnimationTrack Track(std::string target, AnimationTrack::Property property, std::vector<AnimationKey> keys) {
    return {std::move(target), property, std::move(keys)};
}

TEST(AnimationTrack, SamplesBlendBetweenKeysAndHoldOutside) {
    // Keys out of order, with a step at 0.5 (two keys at one time).
    const AnimationTrack track =
        Track("", AnimationTrack::Property::Scale,
              {{0.5f, Vec4(3)}, {0, Vec4(1)}, {0.5f, Vec4(5)}, {1, Vec4(1)}, {0.25f, Vec4(2)}});
    struct Case {
        float time;
        float expected;
    };
    const Case cases[] = {
        {-1, 1},                            // before the first key: its value
        {0, 1},                             //
        {0.125f, 1.5f}, {0.25f, 2},         // on a key
        {0.375f, 2.5f}, {0.5f, 5},          // the step: the last key at that time starts the next blend
        {0.75f, 3},     {1, 1},     {2, 1}, // after the last key
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(track.Sample(c.time).x, c.expected) << "at " << c.time;
    }
    EXPECT_EQ(Track("", AnimationTrack::Property::Tint, {}).Sample(0.3f), Vec4(1)); // no keys: identity
}

// A badge (a sprite, scaled 2 x 1) with a text child, and an animator with a pop and a fade-out.
class AnimatorClipTest : public ::testing::Test {
protected:
    AnimatorClipTest() {
        badge.Transform().SetLocalScale({2, 1, 1});
        sprite.SetColor({0.2f, 0.4f, 0.6f, 1});
        label.SetColor({1, 1, 1, 1});
        AnimationClip pop{"Boing", 0.2f, AnimationClip::End::Return, {}};
        pop.tracks.push_back(Track("", AnimationTrack::Property::Scale,
                                   {{0, Vec4(1)}, {0.1f, Vec4(1.5f, 1.5f, 1, 1)}, {0.2f, Vec4(1)}}));
        AnimationClip fade{"Disappear", 0.4f, AnimationClip::End::Hold, {}};
        fade.tracks.push_back(Track("", AnimationTrack::Property::Tint,
                                    {{0, Vec4(1)}, {0.1f, Vec4(2, 2, 2, 1)}, {0.4f, Vec4(1, 1, 1, 0)}}));
        fade.tracks.push_back(
            Track("Text", AnimationTrack::Property::Visible, {{0, Vec4(1)}, {0.4f, Vec4(0)}}));
        animator.clips = {pop, fade};
        animator.OnCreate(); // room for the clips' objects, as a copy from content gets it
    }

    void Step(float seconds) { system.Update(seconds); }

    Kiln::World world{1};
    Kiln::AnimationSystem system{world};
    Kiln::SceneObject& badge = world.CreateObject("Badge");
    Kiln::SpriteRenderer& sprite = badge.AddComponent<Kiln::SpriteRenderer>();
    Kiln::SceneObject& text = world.CreateObject("Text", &badge.Transform());
    Kiln::TextLabel& label = text.AddComponent<Kiln::TextLabel>();
    Kiln::Animator& animator = badge.AddComponent<Kiln::Animator>();
};

TEST_F(AnimatorClipTest, ATriggerPlaysItsClipWhichReturnsToTheRestAtItsEnd) {
    animator.SetTrigger("Boing");
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(system.PlayingCount(), 1u);
    Step(0.05f);
    EXPECT_FLOAT_EQ(badge.Transform().LocalScale().x, 2 * 1.25f); // relative to the rest of 2 x 1
    EXPECT_FLOAT_EQ(badge.Transform().LocalScale().y, 1.25f);
    Step(0.05f);
    EXPECT_FLOAT_EQ(badge.Transform().LocalScale().x, 3);
    Step(0.15f); // past the end
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentClip(), nullptr);
    EXPECT_EQ(badge.Transform().LocalScale(), Kiln::Vec3(2, 1, 1));
    EXPECT_EQ(system.PlayingCount(), 0u);
    EXPECT_TRUE(animator.IsTriggerSet("Boing")); // the parameter keeps its meaning
}

TEST_F(AnimatorClipTest, AHoldingClipKeepsItsLastLookAndTouchesOnlyWhatItAnimates) {
    animator.SetTrigger("Disappear");
    Step(0.1f);
    EXPECT_FLOAT_EQ(sprite.Color().r, 0.4f); // the flash: twice as bright
    EXPECT_TRUE(label.Enabled());
    Step(0.15f);
    EXPECT_FLOAT_EQ(sprite.Color().a, 0.5f);
    Step(0.5f);
    EXPECT_FALSE(animator.IsPlaying());
    ASSERT_NE(animator.CurrentClip(), nullptr);
    EXPECT_EQ(animator.CurrentClip()->trigger, "Disappear");
    EXPECT_FLOAT_EQ(sprite.Color().a, 0.0f);
    EXPECT_FALSE(label.Enabled());
    EXPECT_EQ(badge.Transform().LocalScale(), Kiln::Vec3(2, 1, 1)); // not animated by this clip
}

TEST_F(AnimatorClipTest, ATriggerDuringAClipRestartsFromTheLookBeforeTheFirst) {
    animator.SetTrigger("Boing");
    Step(0.1f); // at the top of the pop
    animator.SetTrigger("Boing");
    EXPECT_EQ(badge.Transform().LocalScale(), Kiln::Vec3(2, 1, 1)); // starts again from the rest
    Step(0.1f);
    EXPECT_FLOAT_EQ(badge.Transform().LocalScale().x, 3);
    Step(0.1f);
    EXPECT_EQ(badge.Transform().LocalScale(), Kiln::Vec3(2, 1, 1));
}

TEST_F(AnimatorClipTest, SwitchedOffOrDestroyedNothingMoves) {
    animator.SetEnabled(false);
    animator.SetTrigger("Boing");
    EXPECT_FALSE(animator.IsPlaying()); // off: no clip starts
    animator.SetEnabled(true);
    animator.SetTrigger("Boing");
    animator.SetEnabled(false);
    Step(0.1f);
    EXPECT_EQ(badge.Transform().LocalScale(), Kiln::Vec3(2, 1, 1)); // stands still while off
    world.Destroy(badge);
    world.FlushDestroyed();
    Step(0.1f);
    EXPECT_EQ(system.PlayingCount(), 0u);
}

TEST_F(AnimatorClipTest, PlayingAndRestartingAllocateNothing) {
    // Each clip's first play sets its parameter for the first time and may fill the engine's
    // once-per-process cache of which component types are which (a tint finds its drawn component).
    animator.SetTrigger("Boing");
    Step(0.3f);
    animator.SetTrigger("Disappear");
    Step(0.05f);
    KilnTests::AllocationCounter allocations;
    for (int i = 0; i < 100; ++i) {
        animator.SetTrigger(i % 2 == 0 ? "Boing" : "Disappear");
        Step(0.05f);
    }
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(AnimatorClipTest, AClipTrackWithoutItsObjectIsNamedOnceAndAnimatesNothing) {
    Kiln::LogCapture log;
    animator.clips[0].tracks[0].target = "Missing";
    animator.OnFirstFrame();
    EXPECT_TRUE(log.Contains("animation clip \"Boing\": no object \"Missing\" below \"Badge\"",
                             Kiln::LogLevel::Warning));
    animator.SetTrigger("Boing");
    Step(0.1f);
    EXPECT_EQ(badge.Transform().LocalScale(), Kiln::Vec3(2, 1, 1));
}

} // namespace
