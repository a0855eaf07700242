// The swings of a rotation shake. The shake's time is cut into segments; at each segment boundary the
// rotation is offset (Euler degrees) by the strength along a swing direction, and inside a segment the
// offset blends from one boundary to the next under the tween's ease. The first direction is random;
// each next one is the previous one reversed, then turned away by up to `randomness` degrees, so 0
// swings back and forth along one line and 180 swings anywhere. With fade-out the swings shrink
// linearly to nothing; the last boundary is always a zero offset, so the shake ends where it began.
// Directions are drawn as the shake reaches them, from the world's random source.
#pragma once

#include "core/Random.hpp"
#include "tween/Ease.hpp"

namespace Kiln {

class RotationShake {
public:
    // segments is raised to at least 2 (one swing out and the way back); randomness is clamped to
    // [0, 180] degrees.
    void Configure(const Vec3& strength, int segments, float randomness, bool fadeOut);
    // Starts from a zero offset and draws the first swing.
    void Begin(Random& random);
    // The offset at progress in [0, 1]; progress never goes back.
    Vec3 Offset(float progress, Ease ease, Random& random);
    int Segments() const { return _segments; }

private:
    Vec3 SwingAt(int boundary, Random& random);
    Vec3 Deviated(const Vec3& direction, Random& random) const;

    Vec3 _strength{0};
    Vec3 _direction{1, 0, 0};
    Vec3 _from{0};
    Vec3 _to{0};
    int _segments = 2;
    int _segment = 0;
    float _randomness = 0;
    bool _fadeOut = true;
};

} // namespace Kiln
