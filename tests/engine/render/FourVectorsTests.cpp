/*
 * Checks vector arithmetic done on four vectors at once against plain one-vector versions written
 * here. Loading turns four vectors into one group of x, one of y and one of z; storing turns them
 * back. The samples run through both versions four at a time, and each lane must agree with its
 * scalar result bit for bit. A change to a formula or to the order of its operations on either
 * side can therefore break the match, even where the results stay equally accurate.
 */
#include "render/FourVectors.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using Kiln::FourVectors;
using Kiln::Lanes;
using Kiln::Vec3;
using Kiln::Vec4;

// Compared with the squared length, so the cut is at a length of 1e-10. The sample 1e-11 squares
// to 1e-22 and becomes zero; the one near 1e-9 squares to about 1e-18 and is normalised.
constexpr float Tiny = 1e-20f;
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The scalar forms the four-wide ones must match to the bit.
Vec3 NormalizedOrZero(const Vec3& v) {
    // A NaN in the vector makes the comparison false and gives zero. An infinite vector passes it,
    // and normalising then yields NaN, which the four-wide form has to reproduce.
    return glm::dot(v, v) > Tiny ? glm::normalize(v) : Vec3{0, 0, 0};
}

Vec3 AnyPerpendicular(const Vec3& n) {
    // The y axis takes over near x because subtracting the shared part would leave almost nothing
    // of the x axis. For (1, 0, 0) the result is (0, 1, 0). The result is perpendicular only for a
    // unit n; most samples are not unit length, which does not matter when only equal bits are
    // asked for.
    const Vec3 axis = std::abs(n.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return glm::normalize(axis - n * glm::dot(n, axis));
}

bool SameBits(float a, float b) {
    // Unlike ==, comparing bits tells 0 from -0. Two NaNs count as equal whatever their bits.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

::testing::AssertionResult SameBits(const Vec3& actual, const Vec3& expected) {
    if (SameBits(actual.x, expected.x) && SameBits(actual.y, expected.y) && SameBits(actual.z, expected.z)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Ordinary vectors of every size, and the awkward ones: zero, signed zeros, tiny, huge, infinite, NaN,
// and vectors near the x axis on both sides of the 0.9 switch.
std::vector<Vec3> Samples() {
    std::vector<Vec3> samples = {
        {0, 0, 0},          {-0.0f, 0, -0.0f}, {1e-11f, 0, 0}, {1e-9f, 2e-10f, 0}, {3e30f, 0, 1},
        {Inf, 0, 0},        {0, NaN, 0},       {1, 0, 0},      {-1, 0, 0},         {0.9f, 0.43f, 0},
        {0.8999f, 0.1f, 0}, {-0.9f, 0, 0.4f},  {0, 1, 0},      {0, 0, -1},         {0.577f, 0.577f, 0.577f}};
    // The fixed seed repeats the same numbers on each run with a given standard library, so a
    // reported sample index can be found again.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    for (int k = 0; k < 400; ++k) {
        samples.emplace_back(coordinate(random), coordinate(random), coordinate(random));
    }
    // Load takes four vectors at a time, so the last group has to be full: 15 listed and 400
    // random samples make 415, and one filler brings them to 416.
    while (samples.size() % 4 != 0) {
        samples.emplace_back(1, 2, 3);
    }
    return samples;
}

TEST(FourVectors, LoadsAndStoresThreeAndFourFloatLayoutsUnchanged) {
    const std::array<Vec3, 4> vectors = {Vec3{1, 2, 3}, Vec3{4, 5, 6}, Vec3{7, 8, 9}, Vec3{10, 11, 12}};
    const FourVectors packed = FourVectors::Load(vectors.data());
    for (int k = 0; k < 4; ++k) {
        // Lane k belongs to vector k, so x holds 1, 4, 7, 10.
        EXPECT_EQ(packed.x[k], vectors[k].x);
        EXPECT_EQ(packed.y[k], vectors[k].y);
        EXPECT_EQ(packed.z[k], vectors[k].z);
    }
    std::array<Vec3, 4> back{};
    packed.Store(back.data());
    EXPECT_EQ(back, vectors);

    // The 99s stand in the fourth float, which loading has to ignore; the w stored afterwards
    // comes only from the argument.
    const std::array<Lanes, 4> wide = {Lanes{1, 2, 3, 99}, Lanes{4, 5, 6, 99}, Lanes{7, 8, 9, 99},
                                       Lanes{10, 11, 12, 99}};
    std::array<Vec4, 4> withW{};
    FourVectors::Load(wide.data()).Store(withW.data(), -1.0f);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(withW[k], Vec4(vectors[k], -1.0f));
    }
}

TEST(FourVectors, NormalizedOrZeroAndAnyPerpendicularMatchTheScalarFormsBitForBit) {
    const std::vector<Vec3> samples = Samples();
    for (std::size_t k = 0; k < samples.size(); k += 4) {
        const FourVectors four = FourVectors::Load(&samples[k]);
        std::array<Vec3, 4> unit{}, perpendicular{};
        four.NormalizedOrZero(Tiny).Store(unit.data());
        four.AnyPerpendicular().Store(perpendicular.data());
        for (std::size_t lane = 0; lane < 4; ++lane) {
            const Vec3& v = samples[k + lane];
            EXPECT_TRUE(SameBits(unit[lane], NormalizedOrZero(v))) << "normalising sample " << k + lane;
            EXPECT_TRUE(SameBits(perpendicular[lane], AnyPerpendicular(v)))
                << "perpendicular of sample " << k + lane;
        }
    }
}

} // namespace
