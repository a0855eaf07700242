// A colour that varies over a time in [0, 1]: colour keys give red, green and blue, alpha keys give the
// opacity, each blended linearly between its neighbouring keys. The two lists are independent, so the
// colours can be replaced while a designed fade of the opacity stays as it was.
//
// Evaluation rules (no allocation, any key order):
//   - t is clamped to [0, 1];
//   - before the earliest key, and after the latest, the value of that key holds;
//   - between two keys the value blends linearly; of several keys at the same time, the first in the
//     list ends the blend that arrives there and the last one starts the blend that leaves (a step);
//   - no colour keys give white, no alpha keys give full opacity.
#pragma once

#include "core/Types.hpp"
#include "particles/GradientAlphaKey.hpp"
#include "particles/GradientColorKey.hpp"
#include "scene/Fields.hpp"

#include <vector>

namespace Kiln {

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    Color Evaluate(float t) const;

    friend bool operator==(const Gradient&, const Gradient&) = default;
    static auto Fields() {
        return FieldList(Field("colorKeys", &Gradient::colorKeys), Field("alphaKeys", &Gradient::alphaKeys));
    }
};

} // namespace Kiln
