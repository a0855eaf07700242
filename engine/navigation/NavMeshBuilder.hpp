// Turns raw walkable triangles into a NavMesh: checks them, merges corners that lie at the same
// position, orders each triangle's corners the same way round over the ground, precomputes each
// triangle's edges, plane and bounds, links neighbours across shared edges and builds the grid.
#pragma once

#include "navigation/NavMesh.hpp"

#include <string_view>

namespace Kiln {

class NavMeshBuilder {
public:
    static NavMesh Build(const WalkableTriangles& input, std::string_view source);

private:
    static void CheckInput(const WalkableTriangles& input, std::string_view source);
    static std::vector<int> MergeVertices(const WalkableTriangles& input, std::vector<Vec3>& merged);
    static NavTriangle MakeTriangle(const std::vector<Vec3>& vertices, std::array<int, 3> corners, int area,
                                    int index, std::string_view source);
    static void LinkNeighbours(std::vector<NavTriangle>& triangles);
};

} // namespace Kiln
