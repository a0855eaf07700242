/*
 * Builds a drawing in memory, copying the options and moving the points in to spare copying the
 * vector.
 */
#include "Quillbeam/Data/DrawMeshTemplateData.hpp"

namespace Quillbeam::Data {

std::shared_ptr<DrawMeshTemplateData>
DrawMeshTemplateData::Create(std::vector<Kiln::Vec3> points, const Helpers::PointsToMeshOptions& options) {
    auto data = std::make_shared<DrawMeshTemplateData>();
    data->options = options;
    data->points = std::move(points);
    return data;
}

} // namespace Quillbeam::Data
