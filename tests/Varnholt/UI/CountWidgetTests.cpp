// The count badge (text, hidden mode, bounce and shrink, background colour) and the value label.
#include "Varnholt/UI/UICount.hpp"
#include "Varnholt/UI/UIValue.hpp"

#include "Quillbeam/Support/FlowTestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using Varnholt::UI::UICount;
using Varnholt::UI::UIValue;

// Chooses which parts Badge builds. The sprite is off by default because a sprite renderer takes
// the background colour before the image does, so the plain badge tests the image path.
struct BadgeParts {
    bool label = true;
    bool animator = true;
    bool sprite = false;
    bool image = true;
};

class UICountTest : public ::testing::Test {
protected:
    // Builds the badge inside one batch and adds UICount last, so its parts all exist when the
    // batch closes. The part pointers are fixture fields: a second call overwrites those it builds
    // and leaves the others pointing at the earlier badge.
    UICount& Badge(BadgeParts parts = {}) {
        flow.world.BeginBatch();
        Kiln::SceneObject& badge = flow.world.CreateObject("Badge");
        if (parts.animator) {
            animator = &badge.AddComponent<Kiln::Animator>();
        }
        if (parts.image) {
            image = &badge.AddComponent<Kiln::Image>();
        }
        Kiln::SceneObject& text = flow.world.CreateObject("Text", &badge.Transform());
        if (parts.label) {
            label = &text.AddComponent<Kiln::TextLabel>();
        }
        // The renderer sits on a child rather than on the badge, so the colour test also shows
        // that the widget finds it below itself.
        if (parts.sprite) {
            sprite =
                &flow.world.CreateObject("Back", &badge.Transform()).AddComponent<Kiln::SpriteRenderer>();
        }
        UICount& count = badge.AddComponent<UICount>();
        flow.world.EndBatch();
        return count;
    }
    float Scale(const UICount& badge) const { return badge.Transform().LocalScale().x; }

    FlowTesting::FlowTestWorld flow;
    Kiln::Animator* animator = nullptr;
    Kiln::Image* image = nullptr;
    Kiln::TextLabel* label = nullptr;
    Kiln::SpriteRenderer* sprite = nullptr;
};

TEST_F(UICountTest, ShowsTheCountAndBouncesOnEveryChange) {
    UICount& badge = Badge();
    badge.SetCount(12);
    badge.SetCount(13);
    EXPECT_EQ(badge.Count(), 13);
    EXPECT_EQ(label->Text(), "13");
    EXPECT_EQ(animator->TriggerCount("Boing"), 2);
    EXPECT_EQ(flow.tweens.ActiveTweenCount(), 0u); // a positive count never shrinks
}

// A count set while hidden is kept although it is not shown: 9 replaces 7 behind the question
// marks and appears once they go.
TEST_F(UICountTest, HiddenShowsQuestionMarksWhateverTheCount) {
    UICount& badge = Badge();
    badge.SetCount(7);
    badge.SetIsHidden(true);
    EXPECT_EQ(label->Text(), "???");
    badge.SetCount(9);
    EXPECT_EQ(label->Text(), "???");
    badge.SetIsHidden(false);
    EXPECT_EQ(label->Text(), "9");
}

TEST_F(UICountTest, ACountOfZeroBouncesAndShrinksTheBadgeAwayInHalfASecond) {
    UICount& badge = Badge();
    badge.SetCount(0);
    EXPECT_EQ(label->Text(), "0");
    EXPECT_EQ(animator->TriggerCount("Boing"), 1);
    // Sixty steps make a second here, so the 30 steps of both halves together cover the whole
    // shrink.
    flow.Steps(15); // a quarter of a second: on its way
    EXPECT_GT(Scale(badge), 0);
    EXPECT_LT(Scale(badge), 1);
    flow.Steps(15);
    EXPECT_FLOAT_EQ(Scale(badge), 0);
    badge.SetCount(5); // not enlarged again
    flow.Steps(30);
    EXPECT_FLOAT_EQ(Scale(badge), 0);
}

TEST_F(UICountTest, WithoutAnAnimationControllerOnlyTheTextChanges) {
    UICount& badge = Badge({.animator = false});
    badge.SetCount(-3);
    EXPECT_EQ(label->Text(), "-3");
    EXPECT_EQ(flow.tweens.ActiveTweenCount(), 0u);
    // Forty steps last longer than the half-second shrink, so one that started late would show in
    // the scale.
    flow.Steps(40);
    EXPECT_FLOAT_EQ(Scale(badge), 1);
}

// SetCount(4) is dropped whole: the count stays 0 and nothing bounces, even with an animator
// present. The hidden flag is still stored, since only the text needs the label.
TEST_F(UICountTest, WithoutALabelCountsAreIgnored) {
    UICount& badge = Badge({.label = false});
    badge.SetCount(4);
    EXPECT_EQ(badge.Count(), 0);
    EXPECT_EQ(animator->TriggerCount("Boing"), 0);
    badge.SetIsHidden(true); // nothing to refresh: skipped
    EXPECT_TRUE(badge.IsHidden());
}

TEST_F(UICountTest, BackgroundColourPrefersTheSpriteRendererOverTheImage) {
    UICount& withSprite = Badge({.sprite = true});
    withSprite.SetBackgroundColor({1, 0, 0, 1});
    EXPECT_EQ(sprite->Color(), Kiln::Color(1, 0, 0, 1));
    EXPECT_EQ(image->Color(), Kiln::Colors::White);
    EXPECT_EQ(withSprite.BackgroundColor(), Kiln::Color(1, 0, 0, 1));

    // This call points the image field at the second badge, which has no sprite child, so the
    // colour falls through to its image.
    UICount& withImage = Badge();
    withImage.SetBackgroundColor({0, 0, 1, 1});
    EXPECT_EQ(image->Color(), Kiln::Color(0, 0, 1, 1));
    EXPECT_EQ(withImage.BackgroundColor(), Kiln::Color(0, 0, 1, 1));
}

TEST(UIValueTest, ShowsTheValueAndKeepsItWithoutALabel) {
    FlowTesting::FlowTestWorld flow;
    Kiln::SceneObject& bar = flow.world.CreateObject("Coins");
    auto& label = bar.AddComponent<Kiln::TextLabel>();
    UIValue& value = bar.AddComponent<UIValue>();
    value.SetValue(12);
    EXPECT_EQ(value.Value(), 12);
    // The label on the same object stays empty because the field naming it was never set, yet the
    // value is stored all the same.
    EXPECT_EQ(label.Text(), ""); // the label is a content field, not looked up

    UIValue& bare = flow.world.CreateObject("Bare").AddComponent<UIValue>();
    bare.SetValue(-4);
    EXPECT_EQ(bare.Value(), -4);
}

} // namespace
