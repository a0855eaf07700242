// The content format of a mesh file (JSON):
//   {"version": 1,
//    "vertices": [[x, y, z], ...],
//    "triangles": [i0, i1, i2, ...],        three indices per triangle, wound as Mesh describes
//    "normals": [[x, y, z], ...],           optional: one per vertex; computed when missing
//    "uv": [[u, v], ...]}                   optional: one per vertex
// Bounds and tangents are always computed. A file of a newer version than this program knows, a
// missing or malformed part, a number that is not finite or a triangle index outside the vertices is a
// ContentError naming the file; nothing half-read is returned.
#pragma once

#include "render/Mesh.hpp"
#include "scene/FieldJson.hpp"

#include <string_view>

namespace Kiln {

class MeshFile {
public:
    static constexpr int Version = 1;

    // `file` names the source in messages and becomes the mesh's name.
    static Mesh Parse(const Json& json, std::string_view file);
};

} // namespace Kiln
