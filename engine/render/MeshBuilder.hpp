// Assembles a mesh from vertices and faces, choosing the winding of flat faces from the side they face
// and sweeping profiles around the Y axis. The primitive shapes are made with it.
#pragma once

#include "core/Types.hpp"
#include "render/Mesh.hpp"

#include <span>
#include <string>
#include <vector>

namespace Kiln {

class MeshBuilder {
public:
    // One point of a profile swept around the Y axis: its distance from the axis, its height and the
    // profile's outward normal there as (away from the axis, up).
    struct ProfilePoint {
        float radius;
        float y;
        Vec2 normal;
    };

    int AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    void AddTriangle(int a, int b, int c); // already wound to face outward (see Mesh)

    // A flat quad with its corners in order around its edge, and a flat triangle, facing `outward`.
    void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward);
    void AddFlatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward);

    // Sweeps the profile (listed from top to bottom) once around the Y axis in `segments` steps. A point
    // with radius 0 is a pole: it closes the surface with a fan instead of a ring of quads.
    void AddLathe(std::span<const ProfilePoint> profile, int segments);
    // A flat disc at height y, facing up or down.
    void AddDisc(float y, float radius, int segments, bool facingUp);

    // The mesh with its bounds and tangents computed.
    Mesh Build(std::string name);

private:
    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    std::vector<Vec2> _uv;
    std::vector<int> _triangles;
};

} // namespace Kiln
