/*
 * Checks the easing functions, which turn a progress value into an eased one. Some tests walk the
 * table of ease names, so an ease added there is tested without further work, while others list
 * the eases that share a property. Together they cover exact end values, known values in between,
 * symmetry, steady growth and overshoot.
 */
#include "tween/Ease.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Kiln::Ease;
using Kiln::Evaluate;

TEST(Ease, EveryEaseGivesZeroAtZeroAndOneAtOneExactly) {
    std::set<std::string_view> names;
    for (const auto& [ease, name] : Kiln::EnumNames<Ease>::values) {
        SCOPED_TRACE(std::string(name));
        names.insert(name);
        // Compared without a tolerance, so that a tween starts and ends exactly on its values.
        // Sine, power and elastic formulas can miss 0 or 1 by a rounding error.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f); // progress outside [0, 1] is clamped
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    }
    EXPECT_EQ(names.size(), 31u); // linear and ten families of three, each with its own name
}

TEST(Ease, ContentNamesEveryEase) {
    EXPECT_EQ(Kiln::EnumName(Ease::OutQuad), "OutQuad");
    EXPECT_EQ(Kiln::EnumName(Ease::InOutElastic), "InOutElastic");
    // Relies on the values running from 0 up to InOutBounce without gaps. An ease placed after
    // InOutBounce would not be reached by this loop.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        EXPECT_TRUE(Kiln::EnumInRange(static_cast<Ease>(i))) << i;
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownValuesInBetween) {
    // The values follow from the formulas: InQuad at 0.5 is 0.5 * 0.5 = 0.25, and InOutQuad at
    // 0.25 is 2 * 0.25 * 0.25 = 0.125. An Out form mirrors its In form, so OutBack at 0.5 is 1 +
    // 0.0876975.
    const Point points[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.25f, 0.4726562f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << Kiln::EnumName(p.ease) << " at " << p.t;
    }
}

TEST(Ease, InOutFormsAreSymmetricAboutTheMiddle) {
    for (const auto& [ease, name] : Kiln::EnumNames<Ease>::values) {
        // Picks the forms by the start of their name, so the names in the table decide what is
        // tested here.
        if (!std::string_view(name).starts_with("InOut")) {
            continue;
        }
        // Each value is paired with its mirror image, 0.1 with 0.9 for example. At 0.5 both are
        // the same point, which fixes the middle at 0.5.
        for (float t : {0.1f, 0.3f, 0.45f, 0.5f}) {
            EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.0f - t), 1.0f, 1e-5f) << name << " at " << t;
        }
    }
}

TEST(Ease, FamiliesWithoutOvershootNeverGoBack) {
    const Ease monotonic[] = {
        Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,  Ease::InOutQuad,
        Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
        Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,  Ease::InOutExpo,
        Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc};
    for (Ease ease : monotonic) {
        float previous = 0;
        for (int i = 1; i <= 200; ++i) {
            const float value = Evaluate(ease, static_cast<float>(i) / 200.0f);
            // Equal neighbours are allowed, since a steep curve can be flat to float precision
            // near its ends. The check is fatal, so a broken ease reports its first bad step and
            // not up to 200 of them.
            ASSERT_GE(value, previous) << Kiln::EnumName(ease) << " at step " << i;
            ASSERT_LE(value, 1.0f);
            previous = value;
        }
    }
}

TEST(Ease, BackAndElasticOvershootWhileBounceStaysInRange) {
    auto extremes = [](Ease ease) {
        // Starting from 0 and 1 means the result leaves that range only if the ease does. The ends
        // themselves are not sampled, as they have a test of their own.
        std::pair<float, float> range{0, 1};
        for (int i = 1; i < 200; ++i) {
            const float value = Evaluate(ease, static_cast<float>(i) / 200.0f);
            range = {std::min(range.first, value), std::max(range.second, value)};
        }
        return range;
    };
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    // This form is symmetric about its middle, so a dip below 0 in the first half has to come back
    // as a rise above 1 in the second.
    EXPECT_LT(extremes(Ease::InOutElastic).first, -0.05f);
    EXPECT_GT(extremes(Ease::InOutElastic).second, 1.05f);
    for (Ease bounce : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        // Bounce must stay within 0 and 1; the tiny margin only absorbs rounding.
        EXPECT_GE(extremes(bounce).first, -1e-6f);
        EXPECT_LE(extremes(bounce).second, 1.0f + 1e-6f);
    }
}

} // namespace
