/*
 * Produces a shake's offsets swing by swing. Begin draws the first swing; Offset draws the others
 * as progress reaches their segments and blends between the two boundaries around it. Only that
 * pair of boundaries is kept, so earlier swings cannot be replayed. Configure must come before
 * Begin, whose first swing already depends on the strength, segment count and fade.
 */
#include "tween/RotationShake.hpp"

#include "core/Space.hpp"

#include <algorithm>

namespace Kiln {
namespace {

constexpr float MinAxisLengthSq = 1e-8f;

Vec3 RandomDirection(Random& random) {
    // A vector too short to normalize well is replaced by a fixed direction.
    const Vec3 v = random.InsideUnitSphere();
    const float lengthSq = glm::dot(v, v);
    return lengthSq > MinAxisLengthSq ? v / std::sqrt(lengthSq) : VecRight;
}

// Any unit vector at right angles to `direction` (a unit vector).
Vec3 Perpendicular(const Vec3& direction, const Vec3& hint) {
    // The cross product vanishes when a candidate is near zero or parallel to the direction; the
    // next one is then tried.
    for (const Vec3& candidate : {hint, VecUp, VecRight}) {
        const Vec3 axis = glm::cross(direction, candidate);
        const float lengthSq = glm::dot(axis, axis);
        if (lengthSq > MinAxisLengthSq) {
            return axis / std::sqrt(lengthSq);
        }
    }
    return VecForward;
}

} // namespace

void RotationShake::Configure(const Vec3& strength, int segments, float randomness, bool fadeOut) {
    _strength = strength;
    _segments = std::max(segments, 2);
    _randomness = std::clamp(randomness, 0.0f, 180.0f);
    _fadeOut = fadeOut;
}

void RotationShake::Begin(Random& random) {
    _segment = 0;
    _from = VecZero;
    _to = SwingAt(1, random);
}

Vec3 RotationShake::Offset(float progress, Ease ease, Random& random) {
    const float scaled = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(_segments);
    // With 4 segments, progress 0.6 scales to 2.4: segment 2, blended at 0.4. At progress 1 the
    // min keeps the last segment, blended to its end.
    const int segment = std::min(static_cast<int>(scaled), _segments - 1);
    // A long frame may pass several boundaries; each is still drawn in turn, since a swing derives
    // from the one before it.
    while (_segment < segment) {
        ++_segment;
        _from = _to;
        _to = SwingAt(_segment + 1, random);
    }
    return glm::mix(_from, _to, Evaluate(ease, scaled - static_cast<float>(_segment)));
}

Vec3 RotationShake::SwingAt(int boundary, Random& random) {
    if (boundary >= _segments) {
        return VecZero;
    }
    _direction = boundary == 1 ? RandomDirection(random) : Deviated(-_direction, random);
    // With 4 segments the factors are 0.75, 0.5 and 0.25. The fade is not stored in _direction, so
    // the next swing turns from a unit vector.
    const float fade = _fadeOut ? 1.0f - static_cast<float>(boundary) / static_cast<float>(_segments) : 1.0f;
    return _strength * _direction * fade;
}

Vec3 RotationShake::Deviated(const Vec3& direction, Random& random) const {
    const float angle = random.Range(-_randomness, _randomness);
    const Vec3 axis = Perpendicular(direction, random.InsideUnitSphere());
    return glm::normalize(Space::AngleAxis(angle, axis) * direction);
}

} // namespace Kiln
