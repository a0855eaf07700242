// One walkable triangle as the navigation mesh keeps it, with everything the queries and the agents'
// walk need precomputed at build time.
//
// The ground plane is (x, z). Corners are ordered so that the ground cross product of (b - a, c - a),
// (b - a).x * (c - a).z - (b - a).z * (c - a).x, is positive whatever the winding of the source. Edge i
// runs from corner i to corner (i + 1) % 3, and `neighbours[i]` is the triangle across it (-1 on the
// boundary of the mesh).
#pragma once

#include "core/Types.hpp"

#include <array>

namespace Kiln {

struct NavTriangle {
    std::array<Vec3, 3> corners;
    std::array<int, 3> vertices; // indices into the mesh's vertices
    std::array<int, 3> neighbours{-1, -1, -1};
    int area = 0;
    // Ground-plane half-planes: dot(edgeNormals[i], p) - edgeOffsets[i] is the signed distance of the
    // ground point p from edge i, positive inside.
    std::array<Vec2, 3> edgeNormals;
    std::array<float, 3> edgeOffsets;
    Vec3 normal; // unit length, facing up
    Vec3 height; // the surface's height over the ground: y = height.x * x + height.y * z + height.z
    Vec3 boundsMin;
    Vec3 boundsMax;

    float Side(int edge, Vec2 ground) const {
        return glm::dot(edgeNormals[static_cast<std::size_t>(edge)], ground) -
               edgeOffsets[static_cast<std::size_t>(edge)];
    }
    float HeightAt(Vec2 ground) const { return height.x * ground.x + height.y * ground.y + height.z; }
};

} // namespace Kiln
