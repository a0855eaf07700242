// Tints each particle over its life: when enabled, a particle's colour is its start colour times the
// gradient evaluated at the fraction of its life that has passed.
#pragma once

#include "particles/Gradient.hpp"
#include "scene/Fields.hpp"

namespace Kiln {

struct ColorOverLifetime {
    bool enabled = false;
    Gradient color;

    static auto Fields() {
        return FieldList(Field("enabled", &ColorOverLifetime::enabled),
                         Field("color", &ColorOverLifetime::color));
    }
};

} // namespace Kiln
