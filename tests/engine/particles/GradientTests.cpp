/*
 * Checks Gradient::Evaluate against colours worked out by hand. Colour and alpha have separate key
 * lists with their own times, so a test can leave one empty or change one and watch the other stay
 * as it was. Covered are blending, times outside 0 to 1, empty and single-key lists, keys that
 * share a time, and replacing the colours of a finished gradient.
 */
#include "particles/Gradient.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Kiln::Color;
using Kiln::Gradient;

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(Gradient, EvaluationTable) {
    // Red at 0.2 to blue at 0.8; alpha 1 at 0, 0 at 1, keys given out of order on purpose.
    Gradient gradient;
    // The two lists blend over different spans. At 0.65 the colour is (0.65 - 0.2) / 0.6 = 0.75 of
    // the way from red to blue, giving 0.25 red and 0.75 blue, while alpha has run from 0 to 1 and
    // stands at 1 - 0.65 = 0.35.
    gradient.SetKeys({{{0, 0, 1, 1}, 0.8f}, {{1, 0, 0, 1}, 0.2f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    const struct {
        float t;
        Color expected;
        const char* what;
    } cases[] = {
        {0.0f, {1, 0, 0, 1}, "before the first colour key the first colour holds"},
        {0.2f, {1, 0, 0, 0.8f}, "on a key"},
        {0.5f, {0.5f, 0, 0.5f, 0.5f}, "half way"},
        {0.65f, {0.25f, 0, 0.75f, 0.35f}, "three quarters of the colour blend"},
        {0.9f, {0, 0, 1, 0.1f}, "after the last colour key the last colour holds"},
        {1.0f, {0, 0, 1, 0}, "the end"},
        {-3.0f, {1, 0, 0, 1}, "clamped below"},
        {7.0f, {0, 0, 1, 0}, "clamped above"},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}, "NaN reads as the start"},
    };
    for (const auto& c : cases) {
        ExpectColor(gradient.Evaluate(c.t), c.expected, c.what);
    }
}

TEST(Gradient, EmptyListsGiveOpaqueWhiteAndOneKeyHoldsEverywhere) {
    Gradient empty;
    ExpectColor(empty.Evaluate(0.3f), {1, 1, 1, 1}, "no keys");

    Gradient single;
    // The colour key carries alpha 0 and the alpha list is empty. The result must be opaque, which
    // shows that alpha comes from its own list or defaults to 1.
    single.SetKeys({{{0.2f, 0.4f, 0.6f, 0.0f}, 0.5f}}, {});
    ExpectColor(single.Evaluate(0.0f), {0.2f, 0.4f, 0.6f, 1}, "colour key alpha is not used");
    ExpectColor(single.Evaluate(1.0f), {0.2f, 0.4f, 0.6f, 1}, "one key, after it");
}

TEST(Gradient, KeysAtTheSameTimeMakeAStep) {
    Gradient gradient;
    // Two keys at 0.5 split the gradient: black blends to red before it and green to blue after
    // it, with no blend between red and green. Their order in the list decides which one holds at
    // 0.5 itself, so sorting by time must keep it.
    gradient.SetKeys({{{0, 0, 0, 1}, 0.0f}, {{1, 0, 0, 1}, 0.5f}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1.0f}},
                     {});
    ExpectColor(gradient.Evaluate(0.25f), {0.5f, 0, 0, 1}, "arriving at the first of the pair");
    ExpectColor(gradient.Evaluate(0.5f), {0, 1, 0, 1}, "at the step the later key holds");
    ExpectColor(gradient.Evaluate(0.75f), {0, 0.5f, 0.5f, 1}, "leaving from the later of the pair");
}

TEST(Gradient, RecolouringEveryKeyAtTimeZeroKeepsTheDesignedFade) {
    // A splash recolours a gradient: as many colour keys as before, all the new colour at time 0, the
    // alpha keys untouched. The result is one colour over the whole life with the original fade.
    Gradient gradient;
    gradient.SetKeys({{{1, 1, 1, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1.0f}},
                     {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // Every key sits at time 0, so later times lie past the last key and hold its red. Keys
    // sharing a time must neither be dropped nor divide by their zero gap.
    std::vector<Kiln::GradientColorKey> red(gradient.colorKeys.size(), {{1, 0, 0, 1}, 0.0f});
    gradient.SetKeys(red, gradient.alphaKeys);

    ASSERT_EQ(gradient.colorKeys.size(), 3u);
    // Alpha still runs from 1 to 0 through its own keys, so at 0.3 the expected value is 0.7.
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        ExpectColor(gradient.Evaluate(t), {1, 0, 0, 1 - t}, "recoloured");
    }
}

} // namespace
