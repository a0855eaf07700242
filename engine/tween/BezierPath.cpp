#include "tween/BezierPath.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Kiln {
namespace {

// Four floats in one register.
using Lanes = float __attribute__((vector_size(16)));

// The Bernstein weights of four consecutive steps, one step in each lane (lanes past the resolution
// weigh nothing).
struct StepGroup {
    std::array<float, 4> start{};
    std::array<float, 4> control1{};
    std::array<float, 4> control2{};
    std::array<float, 4> end{};
};

constexpr int GroupsOf(int resolution) {
    return (resolution + 3) / 4;
}

// Where each resolution's groups start in the table.
constexpr auto BuildFirstGroups() {
    std::array<std::size_t, BezierPath::MaxResolution + 2> first{};
    for (int resolution = 2; resolution <= BezierPath::MaxResolution + 1; ++resolution) {
        const auto index = static_cast<std::size_t>(resolution);
        first[index] = first[index - 1] + static_cast<std::size_t>(GroupsOf(resolution - 1));
    }
    return first;
}

constexpr auto FirstGroup = BuildFirstGroups();

using StepGroupTable = std::array<StepGroup, FirstGroup[BezierPath::MaxResolution + 1]>;

// The weights at steps 1 to r of every resolution r, worked out by the curve's own rule at the same
// parameters, step / r.
StepGroupTable BuildStepGroups() {
    StepGroupTable groups{};
    for (int resolution = 1; resolution <= BezierPath::MaxResolution; ++resolution) {
        for (int step = 1; step <= resolution; ++step) {
            const BezierWeights w =
                BezierSegment::Weights(static_cast<float>(step) / static_cast<float>(resolution));
            StepGroup& group = groups[FirstGroup[static_cast<std::size_t>(resolution)] +
                                      static_cast<std::size_t>((step - 1) / 4)];
            const auto lane = static_cast<std::size_t>((step - 1) % 4);
            group.start[lane] = w.start;
            group.control1[lane] = w.control1;
            group.control2[lane] = w.control2;
            group.end[lane] = w.end;
        }
    }
    return groups;
}

// Worked out once, on first use, rather than at compile time: as constant data the table (about 35 KB)
// would weigh on every program's size, the page's download included.
const StepGroupTable& StepGroups() {
    static const StepGroupTable groups = BuildStepGroups();
    return groups;
}

Lanes Load(const std::array<float, 4>& values) {
    Lanes lanes;
    std::memcpy(&lanes, values.data(), sizeof lanes);
    return lanes;
}

// Four points, their x, y and z each in one register.
struct FourPoints {
    Lanes x, y, z;
};

// Each coordinate of a curve's points in all four lanes.
struct SpreadPoint {
    explicit SpreadPoint(const Vec3& p)
        : x{p.x, p.x, p.x, p.x}, y{p.y, p.y, p.y, p.y}, z{p.z, p.z, p.z, p.z} {}
    Lanes x, y, z;
};

struct SpreadCurve {
    explicit SpreadCurve(const BezierSegment& curve)
        : start(curve.start), control1(curve.control1), control2(curve.control2), end(curve.end) {}

    // The points at a group's four steps, each lane by the same operations in the same order as the
    // curve's own Point.
    FourPoints PointsAt(const StepGroup& group) const {
        const Lanes ws = Load(group.start);
        const Lanes w1 = Load(group.control1);
        const Lanes w2 = Load(group.control2);
        const Lanes we = Load(group.end);
        return {start.x * ws + control1.x * w1 + control2.x * w2 + end.x * we,
                start.y * ws + control1.y * w1 + control2.y * w2 + end.y * we,
                start.z * ws + control1.z * w1 + control2.z * w2 + end.z * we};
    }

    SpreadPoint start, control1, control2, end;
};

// The last lane of `before`, then the first three of `after`: each point's predecessor. In two steps of
// two lanes from each side, which every vector instruction set does in one instruction each.
Lanes Predecessors(Lanes before, Lanes after) {
    const Lanes joint = __builtin_shufflevector(before, after, 3, 3, 4, 4);
    return __builtin_shufflevector(joint, after, 0, 2, 5, 6);
}

// Lane by lane; the compiler makes it one vector instruction where there is one.
Lanes SquareRoots(Lanes values) {
    Lanes roots;
    for (int lane = 0; lane < 4; ++lane) {
        roots[lane] = std::sqrt(values[lane]);
    }
    return roots;
}

// The distance table of a curve, four steps at a time. A chord's length is the square root of the sum
// of its squared x, y and z, in that order, as glm's length adds them; the lengths are summed step by
// step, as one at a time would.
void MeasureSteps(const BezierSegment& curve, int resolution,
                  std::array<float, BezierPath::MaxResolution + 1>& distances) {
    const SpreadCurve spread(curve);
    const StepGroup* group = &StepGroups()[FirstGroup[static_cast<std::size_t>(resolution)]];
    FourPoints previous{spread.start.x, spread.start.y, spread.start.z};
    float distance = 0.0f;
    distances[0] = distance;
    for (int first = 1; first <= resolution; first += 4, ++group) {
        const FourPoints points = spread.PointsAt(*group);
        const Lanes dx = points.x - Predecessors(previous.x, points.x);
        const Lanes dy = points.y - Predecessors(previous.y, points.y);
        const Lanes dz = points.z - Predecessors(previous.z, points.z);
        const Lanes lengths = SquareRoots(dx * dx + dy * dy + dz * dz);
        const auto at = static_cast<std::size_t>(first);
        if (first + 3 <= resolution) { // a whole group, written without a loop's count and branches
            distances[at] = distance += lengths[0];
            distances[at + 1] = distance += lengths[1];
            distances[at + 2] = distance += lengths[2];
            distances[at + 3] = distance += lengths[3];
        } else {
            for (int lane = 0; lane <= resolution - first; ++lane) {
                distance += lengths[lane];
                distances[at + static_cast<std::size_t>(lane)] = distance;
            }
        }
        previous = points;
    }
}

} // namespace

void BezierPath::Build(const BezierSegment& curve, int resolution) {
    _curve = curve;
    _resolution = std::clamp(resolution, 1, MaxResolution);
    MeasureSteps(_curve, _resolution, _distances);
}

float BezierPath::DistanceAtStep(int step) const {
    if (step < 0 || step > _resolution) {
        throw std::out_of_range("Bezier path step " + std::to_string(step) + " outside 0 to " +
                                std::to_string(_resolution));
    }
    return _distances[static_cast<std::size_t>(step)];
}

Vec3 BezierPath::PointAtFraction(float fraction) const {
    // Written as a negation so that NaN also gives the start.
    if (!(fraction > 0.0f)) {
        return _curve.start;
    }
    if (fraction >= 1.0f) {
        return _curve.end;
    }
    const float length = Length();
    if (length <= 0.0f) {
        return _curve.Point(fraction); // every point coincides: no distance to measure
    }
    const float distance = fraction * length;
    const auto first = _distances.begin() + 1;
    const auto last = _distances.begin() + _resolution + 1;
    // With distances 0, 1, 4 and fraction 0.5, distance is 2, step is 1 and within is 1/3, so the
    // parameter is (1 + 1/3) / 2, about 0.67. The min keeps step inside the table when rounding
    // brings distance up to the full length.
    const auto step = std::min(std::upper_bound(first, last, distance), last - 1) - _distances.begin() - 1;
    const float stepStart = _distances[static_cast<std::size_t>(step)];
    const float stepLength = _distances[static_cast<std::size_t>(step) + 1] - stepStart;
    const float within = stepLength > 0.0f ? (distance - stepStart) / stepLength : 0.0f;
    return _curve.Point((static_cast<float>(step) + within) / static_cast<float>(_resolution));
}

} // namespace Kiln
