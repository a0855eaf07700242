#include "tween/BezierPath.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Kiln {
namespace {

// The Bernstein weights at steps 1 to r of every resolution r, worked out at compile time by the curve's
// own rule at the same parameters, step / r: resolution r's steps start at entry r (r - 1) / 2.
constexpr std::size_t FirstStepOf(int resolution) {
    return static_cast<std::size_t>(resolution * (resolution - 1) / 2);
}

constexpr auto BuildStepWeights() {
    std::array<BezierWeights, FirstStepOf(BezierPath::MaxResolution + 1)> weights{};
    for (int resolution = 1; resolution <= BezierPath::MaxResolution; ++resolution) {
        for (int step = 1; step <= resolution; ++step) {
            weights[FirstStepOf(resolution) + static_cast<std::size_t>(step - 1)] =
                BezierSegment::Weights(static_cast<float>(step) / static_cast<float>(resolution));
        }
    }
    return weights;
}

constexpr auto StepWeights = BuildStepWeights();

// Four floats in one register; a point is x, y, z and a lane left unused.
using Lanes = float __attribute__((vector_size(16)));

Lanes LanesOf(const Vec3& v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}

} // namespace

void BezierPath::Build(const BezierSegment& curve, int resolution) {
    _curve = curve;
    _resolution = std::clamp(resolution, 1, MaxResolution);
    MeasureSteps(&StepWeights[FirstStepOf(_resolution)]);
}

void BezierPath::MeasureSteps(const BezierWeights* weights) {
    // The points' x, y and z side by side in one register, each lane computed by the same operations in
    // the same order as the curve's Point and glm's length do for one component: the same table to the
    // bit, in fewer instructions.
    const Lanes start = LanesOf(_curve.start);
    const Lanes control1 = LanesOf(_curve.control1);
    const Lanes control2 = LanesOf(_curve.control2);
    const Lanes end = LanesOf(_curve.end);
    Lanes previous = start;
    float distance = 0.0f;
    _distances[0] = distance;
    for (int step = 1; step <= _resolution; ++step) {
        const BezierWeights& w = weights[step - 1];
        const Lanes point = start * w.start + control1 * w.control1 + control2 * w.control2 + end * w.end;
        const Lanes chord = point - previous;
        const Lanes squares = chord * chord;
        distance += std::sqrt(squares[0] + squares[1] + squares[2]);
        _distances[static_cast<std::size_t>(step)] = distance;
        previous = point;
    }
}

float BezierPath::DistanceAtStep(int step) const {
    if (step < 0 || step > _resolution) {
        throw std::out_of_range("Bezier path step " + std::to_string(step) + " outside 0 to " +
                                std::to_string(_resolution));
    }
    return _distances[static_cast<std::size_t>(step)];
}

Vec3 BezierPath::PointAtFraction(float fraction) const {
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
    const auto step = std::min(std::upper_bound(first, last, distance), last - 1) - _distances.begin() - 1;
    const float stepStart = _distances[static_cast<std::size_t>(step)];
    const float stepLength = _distances[static_cast<std::size_t>(step) + 1] - stepStart;
    const float within = stepLength > 0.0f ? (distance - stepStart) / stepLength : 0.0f;
    return _curve.Point((static_cast<float>(step) + within) / static_cast<float>(_resolution));
}

} // namespace Kiln
