// How MeshHelper turns points into a stroke: every point p becomes (p - PivotPosition) * WidthMultiply,
// and only every SkipStep-th point of the range becomes a box. A record made without values is all zero;
// a SkipStep below 1 is taken as 1 (with a warning).
#pragma once

#include "core/Types.hpp"
#include "scene/Fields.hpp"

#include <cstdint>

namespace Quillbeam::Helpers {

struct PointsToMeshOptions {
    Kiln::Vec3 PivotPosition{0, 0, 0};
    float WidthMultiply = 0;
    std::int32_t SkipStep = 0;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("PivotPosition", &PointsToMeshOptions::PivotPosition),
                               Kiln::Field("WidthMultiply", &PointsToMeshOptions::WidthMultiply),
                               Kiln::Field("SkipStep", &PointsToMeshOptions::SkipStep));
    }
};

} // namespace Quillbeam::Helpers
