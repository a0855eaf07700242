// The content format of a navigation mesh file (JSON), in the space of the object that uses it:
//   {"version": 1,
//    "vertices": [[x, y, z], ...],
//    "triangles": [i0, i1, i2, ...],   three vertex indices per walkable triangle, either winding
//    "areas": [a0, a1, ...]}           optional: one area index (0 to 31) per triangle; all 0 when missing
// Parse refuses, with a ContentError naming the file, a newer version, an unknown key, a malformed part,
// and anything NavMesh::Build refuses (an empty mesh, a degenerate triangle, an index or area out of
// range), so that a bad file fails when it is loaded rather than when a scene first uses it.
#pragma once

#include "navigation/WalkableTriangles.hpp"
#include "scene/FieldJson.hpp"

#include <string_view>

namespace Kiln {

class NavMeshFile {
public:
    static constexpr int Version = 1;

    static WalkableTriangles Parse(const Json& json, std::string_view file);
};

} // namespace Kiln
