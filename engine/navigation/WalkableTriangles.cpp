/*
 * Gathers triangles into one flat list, from another such list or from a render mesh. Both methods
 * move the corners through a transform, append them, and shift the incoming indices by the number
 * of vertices already held. The mesh path also filters by slope and checks that corners are
 * finite.
 */
#include "navigation/WalkableTriangles.hpp"

#include "render/Mesh.hpp"
#include "scene/FieldJson.hpp"

#include <glm/glm.hpp>

#include <cmath>
#include <string>

namespace Kiln {
namespace {

Vec3 TransformPoint(const Mat4& transform, const Vec3& point) {
    return Vec3(transform * Vec4(point, 1.0f));
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void WalkableTriangles::Append(const WalkableTriangles& other, const Mat4& transform) {
    // Taken before any vertex is pushed: with 4 vertices already held, an incoming index 2 becomes
    // 6.
    const int offset = static_cast<int>(vertices.size());
    for (const Vec3& vertex : other.vertices) {
        vertices.push_back(TransformPoint(transform, vertex));
    }
    for (int index : other.indices) {
        indices.push_back(index + offset);
    }
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

void WalkableTriangles::AppendWalkable(const Mesh& mesh, const Mat4& transform, int area, float maxSlope) {
    const std::vector<Vec3>& source = mesh.Vertices();
    std::vector<Vec3> world;
    world.reserve(source.size());
    // This loop finishes before any member is touched, so a throw leaves the record as it was.
    for (std::size_t i = 0; i < source.size(); ++i) {
        world.push_back(TransformPoint(transform, source[i]));
        if (!Finite(world.back())) {
            throw ContentError("mesh \"" + mesh.Name() + "\": vertex " + std::to_string(i) +
                               " is not finite");
        }
    }
    // A mirroring transform turns the winding over, and with it the side a triangle faces.
    const float facing = glm::determinant(Mat4(transform)) < 0 ? -1.0f : 1.0f;
    const float minUp = std::cos(glm::radians(maxSlope));
    const std::vector<int>& corners = mesh.Triangles();
    const int offset = static_cast<int>(vertices.size());
    // Corners of rejected triangles are kept too, so an index needs only the offset and no
    // remapping.
    vertices.insert(vertices.end(), world.begin(), world.end());
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
        const Vec3& a = world[static_cast<std::size_t>(corners[t])];
        const Vec3 normal = facing * glm::cross(world[static_cast<std::size_t>(corners[t + 1])] - a,
                                                world[static_cast<std::size_t>(corners[t + 2])] - a);
        const float length = glm::length(normal);
        // The length test must stay: a zero normal would pass the slope test, as 0 < 0 is false.
        // Scaling minUp by the length saves normalizing: at 60 degrees minUp is 0.5, so a normal
        // of length 2 needs y of at least 1.
        if (length <= 1e-12f || normal.y < minUp * length) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            indices.push_back(corners[t + c] + offset);
        }
        areas.push_back(area);
    }
}

} // namespace Kiln
