// A drawing frozen as an asset: the points of a stroke, in drawing order, and the builder options to
// turn them into a mesh. A saved one is a content file set on a result template:
//
//     {"version": 1, "fields": {"options": {"PivotPosition": [0, 0, 0], "WidthMultiply": 0.05, "SkipStep":
//     1},
//                               "points": [[0, 0, 0], [8, 0, 0], [16, 4, 0]]}}
//
// and the draw canvas makes unsaved ones at run time with Create.
#pragma once

#include "Quillbeam/Helpers/PointsToMeshOptions.hpp"
#include "core/Types.hpp"
#include "scene/Fields.hpp"

#include <memory>
#include <vector>

namespace Quillbeam::Data {

class DrawMeshTemplateData {
public:
    Helpers::PointsToMeshOptions options;
    std::vector<Kiln::Vec3> points;

    // A new unsaved drawing that takes over the given points.
    static std::shared_ptr<DrawMeshTemplateData> Create(std::vector<Kiln::Vec3> points,
                                                        const Helpers::PointsToMeshOptions& options);

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("options", &DrawMeshTemplateData::options),
                               Kiln::Field("points", &DrawMeshTemplateData::points));
    }
};

} // namespace Quillbeam::Data
