/*
 * Turns an ease and a progress into an eased value. Evaluate settles both ends and Linear itself,
 * splits any other enumerator into a family and a shape, and Shaped then builds the value from the
 * family's In form alone. Settling the ends first matters because some forms miss them: In for
 * Expo gives 2^-10 at 0, not 0.
 */
#include "tween/Ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kiln {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
constexpr float ElasticPeriod = 2.0f * Pi / 3.0f;

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Shape { In, Out, InOut };

// Evaluate finds the family and shape from the enumerator's position.
static_assert(static_cast<int>(Ease::InSine) == 1 && static_cast<int>(Ease::InOutSine) == 3);
// Bounce is family 9, so InBounce must be 1 + 27 = 28; a family added before it in one enum only
// would fail here.
static_assert(static_cast<int>(Ease::InBounce) == 1 + 3 * static_cast<int>(Family::Bounce));
static_assert(static_cast<int>(Ease::InOutBounce) == 30);

// Four parabolas of equal steepness, shifted and raised so that neighbours meet at 1: at t = 1 / d
// the first gives 1 and the second 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The "in" form of each family, for t in (0, 1).
float In(Family family, float t) {
    switch (family) {
    case Family::Sine:
        return 1.0f - std::cos(t * Pi * 0.5f);
    case Family::Quad:
        return t * t;
    case Family::Cubic:
        return t * t * t;
    case Family::Quart:
        return t * t * t * t;
    case Family::Quint:
        return t * t * t * t * t;
    case Family::Expo:
        return std::exp2(10.0f * t - 10.0f);
    case Family::Circ:
        // The max keeps rounding from pushing the root's argument below 0, which would give NaN.
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Family::Back:
        // Negative for small t, about -0.088 at 0.5, so the value first moves away from its goal.
        return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
    case Family::Elastic:
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
    case Family::Bounce:
        return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

float Shaped(Family family, Shape shape, float t) {
    switch (shape) {
    case Shape::In:
        return In(family, t);
    case Shape::Out:
        return 1.0f - In(family, 1.0f - t);
    case Shape::InOut:
        // Each half runs the in form at double speed and half height: Quad at 0.75 gives 1 - 0.25
        // * 0.5 = 0.875.
        return t < 0.5f ? In(family, 2.0f * t) * 0.5f : 1.0f - In(family, 2.0f - 2.0f * t) * 0.5f;
    }
    return t;
}

} // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) {
        return 0.0f; // also NaN
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (ease == Ease::Linear) {
        return t;
    }
    // Past Linear the eases come in threes (in, out, in-out) per family, in the order of Family.
    const int index = static_cast<int>(ease) - 1;
    // InOutQuad is 6, so index is 5: 5 / 3 = 1 is Quad and 5 % 3 = 2 is InOut.
    return Shaped(static_cast<Family>(index / 3), static_cast<Shape>(index % 3), t);
}

} // namespace Kiln
