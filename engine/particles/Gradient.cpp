#include "particles/Gradient.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {
namespace {

Vec3 ValueOf(const GradientColorKey& key) {
    return {key.color.r, key.color.g, key.color.b};
}
float ValueOf(const GradientAlphaKey& key) {
    return key.alpha;
}

// The blended value of one key list at t (clamped to [0, 1]), for lists in any order.
template <class Key, class Value>
Value Blend(const std::vector<Key>& keys, float t, Value empty) {
    if (keys.empty()) {
        return empty;
    }
    const Key* below = nullptr;    // the latest key at or before t (the later in the list on a tie)
    const Key* above = nullptr;    // the earliest key after t
    const Key* earliest = nullptr; // the first key of the list at the earliest time
    for (const Key& key : keys) {
        if (!earliest || key.time < earliest->time) {
            earliest = &key;
        }
        if (key.time <= t && (!below || key.time >= below->time)) {
            below = &key;
        } else if (key.time > t && (!above || key.time < above->time)) {
            above = &key;
        }
    }
    if (!below) {
        return ValueOf(*earliest);
    }
    if (!above) {
        return ValueOf(*below);
    }
    const float f = (t - below->time) / (above->time - below->time); // above->time > below->time
    return ValueOf(*below) + (ValueOf(*above) - ValueOf(*below)) * f;
}

} // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const Vec3 rgb = Blend(colorKeys, t, Vec3{1, 1, 1});
    const float alpha = Blend(alphaKeys, t, 1.0f);
    return {rgb.x, rgb.y, rgb.z, alpha};
}

} // namespace Kiln
