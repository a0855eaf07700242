/*
 * Checks that movement along a Bezier curve has an even speed, keeps exact end points and works in
 * world space, and that the path's distance table is right. The fixture flies an object along a
 * curve in equal time steps and records its positions, and SpeedSpread turns these into one
 * measure of unevenness. The later tests build a BezierPath directly and compare its table with a
 * plain calculation of the same distances.
 */
#include "TweenFixture.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using Kiln::BezierSegment;
using Kiln::Vec3;
using TweenTesting::Linear;

class BezierPathTween : public TweenTesting::TweenFixture {
protected:
    // Positions after each of `steps` equal updates over a 1 s flight.
    std::vector<Vec3> Fly(const BezierSegment& curve, int resolution, int steps) {
        // The first point is recorded before any update, so the object has to stand at the curve's
        // start already or the first step length would be wrong.
        root.Transform().SetPosition(curve.start);
        tweens.MoveAlongCurve(root, curve, 1, resolution, Linear());
        std::vector<Vec3> points{root.Transform().Position()};
        for (int i = 0; i < steps; ++i) {
            Step(1.0f / static_cast<float>(steps));
            points.push_back(root.Transform().Position());
        }
        return points;
    }
};

// Largest relative difference of consecutive step lengths from their mean.
float SpeedSpread(const std::vector<Vec3>& points) {
    std::vector<float> lengths;
    for (std::size_t i = 1; i < points.size(); ++i) {
        lengths.push_back(glm::length(points[i] - points[i - 1]));
    }
    float mean = 0;
    for (float length : lengths) {
        mean += length / static_cast<float>(lengths.size());
    }
    float spread = 0;
    for (float length : lengths) {
        spread = std::max(spread, std::abs(length - mean) / mean);
    }
    return spread;
}

// A hook-shaped curve: the curve parameter runs fast near the ends and slow around the bend.
const BezierSegment Hook{{0, 0, 0}, {12, 0, 0}, {12, 6, 4}, {0, 6, 4}};

TEST_F(BezierPathTween, EqualTimeStepsCoverEqualDistancesAlongTheCurve) {
    std::vector<Vec3> byParameter;
    for (int i = 0; i <= 20; ++i) {
        byParameter.push_back(Hook.Point(static_cast<float>(i) / 20.0f));
    }
    ASSERT_GT(SpeedSpread(byParameter), 0.3f); // the curve is a real test: its parameter speed varies

    struct Case {
        int resolution;
        float tolerance;
    };
    // Distances are measured along straight chords, so a finer table follows the curve more
    // closely and has to meet a tighter limit.
    for (const Case c : {Case{10, 0.08f}, Case{64, 0.015f}}) {
        SCOPED_TRACE(c.resolution);
        EXPECT_LT(SpeedSpread(Fly(Hook, c.resolution, 20)), c.tolerance);
    }
}

TEST_F(BezierPathTween, StartsAtTheStartAndEndsExactlyAtTheEnd) {
    int completed = 0;
    root.Transform().SetPosition({50, 50, 50}); // the curve's own start counts, not where the object was
    tweens.MoveAlongCurve(root, Hook, 1, 10,
                          Kiln::TweenOptions().SetEase(Kiln::Ease::Linear).OnComplete([&] { ++completed; }));
    // An update of no time still places the object, which shows the start position before any of
    // the flight has passed.
    Step(0);
    EXPECT_LT(glm::length(root.Transform().Position() - Hook.start), 1e-5f);
    // Stops just short of the end, so that completion is seen to come with the last 0.001 s and
    // not before.
    Step(0.999f);
    EXPECT_EQ(completed, 0);
    Step(0.001f);
    // Compared exactly, unlike the start: the last update has to land on the end point itself,
    // with no rounding left over.
    EXPECT_EQ(root.Transform().Position(), Hook.end);
    EXPECT_EQ(completed, 1);
}

TEST_F(BezierPathTween, MovesInWorldSpaceUnderARotatedParent) {
    // The control points are evenly spaced on a straight line, so half the time is half the
    // distance: z = 1.5. The result is read in world space, where a local move under the rotated
    // parent would end up elsewhere.
    const BezierSegment line{{100, 0, 0}, {100, 0, 1}, {100, 0, 2}, {100, 0, 3}};
    tweens.MoveAlongCurve(object, line, 1, 10, Linear());
    Step(0.5f);
    EXPECT_LT(glm::length(object.Transform().Position() - Vec3{100, 0, 1.5f}), 1e-4f);
}

TEST_F(BezierPathTween, OutOfRangeResolutionsAndAPointCurveStayFinite) {
    const BezierSegment point{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
    struct Case {
        BezierSegment curve;
        int resolution;
    };
    // Zero and negative resolutions, one far too large, and a curve of no length, where dividing
    // by the total distance would give values that are not finite.
    for (const Case& c : {Case{Hook, 0}, Case{Hook, -5}, Case{Hook, 1000}, Case{point, 10}}) {
        SCOPED_TRACE(c.resolution);
        const std::vector<Vec3> points = Fly(c.curve, c.resolution, 4);
        for (const Vec3& p : points) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
        EXPECT_EQ(points.back(), c.curve.end);
    }
}

TEST(BezierPath, ResolutionIsClampedAndTheLengthIsMeasured) {
    Kiln::BezierPath path;
    path.Build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1000);
    EXPECT_EQ(path.Resolution(), Kiln::BezierPath::MaxResolution);
    EXPECT_NEAR(path.Length(), 3, 1e-5f);
    path.Build(Hook, 0);
    EXPECT_EQ(path.Resolution(), 1);
    // A resolution of 0 becomes 1, so the length is the straight line from start to end, the
    // square root of 52 or about 7.21, and not the longer way around the hook.
    EXPECT_NEAR(path.Length(), glm::length(Hook.end - Hook.start), 1e-5f); // one chord
}

// The table measured the plain way: the curve's own point at each step and glm's length of each chord.
std::vector<float> PlainDistances(const BezierSegment& curve, int resolution) {
    std::vector<float> distances{0.0f};
    Vec3 previous = curve.start;
    for (int step = 1; step <= resolution; ++step) {
        const Vec3 point = curve.Point(static_cast<float>(step) / static_cast<float>(resolution));
        distances.push_back(distances.back() + glm::length(point - previous));
        previous = point;
    }
    return distances;
}

TEST(BezierPath, MeasuresEveryResolutionToTheBitAsThePlainWayDoes) {
    // The fixed seed repeats the same curves on each run, so a failure can be reproduced from the
    // curve and resolution in its trace.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    const auto randomPoint = [&] { return Vec3{coordinate(random), coordinate(random), coordinate(random)}; };
    // The second curve is a single point, so each of its chords has zero length.
    std::vector<BezierSegment> curves{Hook, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}};
    for (int i = 0; i < 8; ++i) {
        curves.push_back({randomPoint(), randomPoint(), randomPoint(), randomPoint()});
    }
    Kiln::BezierPath path;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        for (int resolution = 1; resolution <= Kiln::BezierPath::MaxResolution; ++resolution) {
            SCOPED_TRACE(testing::Message() << "curve " << c << ", resolution " << resolution);
            path.Build(curves[c], resolution);
            const std::vector<float> plain = PlainDistances(curves[c], resolution);
            for (int step = 0; step <= resolution; ++step) {
                // Comparing the bits leaves no tolerance and even tells 0.0 from -0.0. An ASSERT
                // ends the test at the first difference instead of reporting one for each later
                // step.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(path.DistanceAtStep(step)),
                          std::bit_cast<std::uint32_t>(plain[static_cast<std::size_t>(step)]))
                    << "step " << step;
            }
        }
    }
}

TEST(BezierPath, ANewPathIsOneStepOfNoLength) {
    const Kiln::BezierPath path;
    EXPECT_EQ(path.Resolution(), 1);
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.PointAtFraction(0.5f), Kiln::VecZero);
    // The limit is the path's current resolution of 1, so steps 0 and 1 are valid and 2 already
    // throws.
    EXPECT_THROW((void)path.DistanceAtStep(2), std::out_of_range); // past the resolution: never measured
    EXPECT_THROW((void)path.DistanceAtStep(-1), std::out_of_range);
}

} // namespace
