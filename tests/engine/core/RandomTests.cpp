/*
 * Checks the random generator by drawing many times: float ranges include both bounds, integer
 * ranges leave out the maximum, and equal seeds give equal runs. Most tests use fixed seeds, so
 * their statistical limits give the same answer on each run. The different kinds of draw advance
 * one shared state, so the tests of repeated runs make their calls in the same order on both
 * sides.
 */
#include "core/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace Kiln {
namespace {

constexpr int Draws = 200000;

struct FloatRangeCase {
    float min, max;
};

TEST(Random, FloatRangeIncludesBothBoundsAndNothingOutside) {
    // The float range accepts its bounds in either order, as {5, 2} shows, and {3, 3} can give
    // only 3.
    const FloatRangeCase cases[] = {{0, 1}, {-1, 1}, {2, 5}, {-10, -4}, {5, 2}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ", " << c.max);
        Random random(11);
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        // A draw seldom hits a bound exactly, so coming within a thousandth of the span is enough.
        // For 2 to 5 that is 0.003, and about 200 of the draws should land in each such band.
        const float near = (high - low) * 1e-3f;
        // Each extreme starts at the opposite bound, so only real draws can bring it to its own
        // end.
        float seenLow = high;
        float seenHigh = low;
        for (int i = 0; i < Draws; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            seenLow = std::min(seenLow, value);
            seenHigh = std::max(seenHigh, value);
        }
        EXPECT_LE(seenLow, low + near);
        EXPECT_GE(seenHigh, high - near);
    }
}

TEST(Random, ValueReachesBothEnds) {
    // The top and bottom 24-bit draws map to exactly 1 and 0.
    Random random(3);
    float seenLow = 1;
    float seenHigh = 0;
    for (int i = 0; i < Draws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        seenLow = std::min(seenLow, value);
        seenHigh = std::max(seenHigh, value);
    }
    EXPECT_LT(seenLow, 1e-3f);
    EXPECT_GT(seenHigh, 1 - 1e-3f);
}

// Reproduces a draw of exactly 1 (seed found by search): min + (max - min) * 1 rounds past max when the
// difference is not exact in float.
TEST(Random, FloatRangeStaysInsideInexactBounds) {
    Random random(8280086);
    EXPECT_LE(random.Range(-82.9911575f, 65.9206696f), 65.9206696f);
}

struct IntRangeCase {
    int min, max;
};

TEST(Random, IntRangeHitsEveryValueButTheMaximum) {
    const IntRangeCase cases[] = {{0, 4}, {-3, 2}, {10, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ", " << c.max);
        Random random(5);
        // One counter for each possible value, without the maximum: -3 to 2 gives five, and a draw
        // of -3 goes to the first.
        std::vector<int> hits(static_cast<std::size_t>(c.max - c.min), 0);
        for (int i = 0; i < 10000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++hits[static_cast<std::size_t>(value - c.min)];
        }
        for (std::size_t k = 0; k < hits.size(); ++k) {
            EXPECT_GT(hits[k], 0) << "never drew " << c.min + static_cast<int>(k);
        }
    }
}

TEST(Random, IntRangeEdgeCases) {
    Random random(9);
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 2), 5); // an empty range gives its minimum
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX); // the span does not fit an int
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(Random, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    Random other(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t next = a.NextU64();
        ASSERT_EQ(next, b.NextU64());
        // One difference in the hundred draws is enough to tell neighbouring seeds apart.
        differs |= next != other.NextU64();
        ASSERT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
        ASSERT_EQ(a.Range(0, 100), b.Range(0, 100));
    }
    EXPECT_TRUE(differs);
}

TEST(Random, ReseedingRepeatsTheRun) {
    Random random(77);
    const std::uint64_t first = random.NextU64();
    const float second = random.Range(0.0f, 1.0f);
    // This extra draw moves the state further on, so the run repeats only if Seed resets it
    // completely.
    random.NextU64();
    random.Seed(77);
    EXPECT_EQ(random.SeedValue(), 77u);
    EXPECT_EQ(random.NextU64(), first);
    EXPECT_EQ(random.Range(0.0f, 1.0f), second);
}

TEST(Random, UnseededRunsDiffer) {
    Random a;
    Random b;
    EXPECT_NE(a.SeedValue(), b.SeedValue());
    EXPECT_NE(a.NextU64(), b.NextU64());
}

TEST(Random, InsideUnitSphereStaysInsideAndFillsIt) {
    Random random(21);
    int negativeX = 0;
    int nearSurface = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec3 p = random.InsideUnitSphere();
        ASSERT_LE(glm::dot(p, p), 1.0f);
        negativeX += p.x < 0;
        nearSurface += glm::dot(p, p) > 0.81f;
    }
    // Half the points should have a negative x. The standard deviation is about 71, so 500 leaves
    // a wide margin.
    EXPECT_NEAR(negativeX, 10000, 500);
    // 0.729 is 0.9 cubed, so an even filling puts about 5420 points in the outer shell; crowding
    // toward the centre would give fewer.
    EXPECT_NEAR(nearSurface, 20000 * (1 - 0.729), 600); // volume outside radius 0.9
}

} // namespace
} // namespace Kiln
