// An alpha key of a gradient: the opacity at a time in [0, 1].
#pragma once

#include "scene/Fields.hpp"

namespace Kiln {

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
    static auto Fields() {
        return FieldList(Field("alpha", &GradientAlphaKey::alpha), Field("time", &GradientAlphaKey::time));
    }
};

} // namespace Kiln
