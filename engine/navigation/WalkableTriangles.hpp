// The input of a navigation mesh: corner positions, three corner indices per triangle and an area per
// triangle, as a content file gives them or as they are gathered at run time from render meshes. This
// record checks nothing; NavMesh::Build checks everything and refuses bad data with a ContentError.
#pragma once

#include "core/Types.hpp"

#include <vector>

namespace Kiln {

class Mesh;

struct WalkableTriangles {
    std::vector<Vec3> vertices;
    std::vector<int> indices; // three per triangle
    std::vector<int> areas;   // one per triangle

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool Empty() const { return indices.empty(); }

    // Appends `other` with its corners taken through `transform`.
    void Append(const WalkableTriangles& other, const Mat4& transform);
    // Appends the triangles of a render mesh, taken through `transform`, that face up and lean at most
    // `maxSlope` degrees from level ground; others (walls, ceilings, triangles without area) are left out.
    // A corner that is not finite is a ContentError naming the mesh.
    void AppendWalkable(const Mesh& mesh, const Mat4& transform, int area, float maxSlope);
};

} // namespace Kiln
