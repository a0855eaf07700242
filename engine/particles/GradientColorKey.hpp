// A colour key of a gradient: the colour (its alpha is not used; alpha has keys of its own) at a time
// in [0, 1].
#pragma once

#include "core/Types.hpp"
#include "scene/Fields.hpp"

namespace Kiln {

struct GradientColorKey {
    Color color = Colors::White;
    float time = 0;

    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
    static auto Fields() {
        return FieldList(Field("color", &GradientColorKey::color), Field("time", &GradientColorKey::time));
    }
};

} // namespace Kiln
