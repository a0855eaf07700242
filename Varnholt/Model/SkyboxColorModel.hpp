// A pair of sky colours for one level: the top and the bottom of the sky gradient.
#pragma once

#include "core/Types.hpp"
#include "scene/Fields.hpp"

namespace Varnholt::Model {

struct SkyboxColorModel {
    Kiln::Color TopColor{0, 0, 0, 0};
    Kiln::Color BottomColor{0, 0, 0, 0};

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("TopColor", &SkyboxColorModel::TopColor),
                               Kiln::Field("BottomColor", &SkyboxColorModel::BottomColor));
    }
};

} // namespace Varnholt::Model
