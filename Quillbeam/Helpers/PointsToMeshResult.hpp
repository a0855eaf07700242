// What MeshHelper built: the mesh (named "Result Mesh", owned by the caller from now on) and the
// transformed points that became its boxes, one per box, in order. A result of nothing built at all
// (DrawResult without a drawing) has no mesh.
#pragma once

#include "core/Types.hpp"
#include "render/Mesh.hpp"

#include <memory>
#include <vector>

namespace Quillbeam::Helpers {

struct PointsToMeshResult {
    std::shared_ptr<Kiln::Mesh> Mesh;
    std::vector<Kiln::Vec3> Points;
};

} // namespace Quillbeam::Helpers
