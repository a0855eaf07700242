/*
 * Turns raw corner and index lists into linked triangles that queries can use, in steps that each
 * rely on the one before. The input check runs first because later steps index arrays without
 * checking. Merging then gives equal positions equal indices, which is what linking compares, and
 * giving every triangle the same winding lets linking recognise a shared edge by its opposite
 * directions. The grid comes last, from the finished triangles. A failure throws a ContentError
 * that starts with the source's name, so the caller never receives a half-built mesh.
 */
#include "navigation/NavMeshBuilder.hpp"

#include "scene/FieldJson.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace Kiln {
namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& message) {
    throw ContentError(std::string(source) + ": " + message);
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Twice the signed area spanned by u and v; swapping them flips the sign: (1, 0) with (0, 1) gives
// 1, the reverse gives -1.
float GroundCross(Vec2 u, Vec2 v) {
    return u.x * v.y - u.y * v.x;
}

// World z becomes the `y` of the result, so `.y` on a ground vector means z, not height.
Vec2 Ground(const Vec3& v) {
    return {v.x, v.z};
}

// Orders by x, then y, then z with no tolerance: corners a hair apart stay separate, while 0 and
// -0 count as equal. A NaN would break the strict ordering std::map needs, so positions must be
// checked first.
struct PositionLess {
    bool operator()(const Vec3& a, const Vec3& b) const {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};

} // namespace

NavMesh NavMesh::Build(const WalkableTriangles& input, std::string_view source) {
    return NavMeshBuilder::Build(input, source);
}

NavMesh NavMeshBuilder::Build(const WalkableTriangles& input, std::string_view source) {
    CheckInput(input, source);
    NavMesh mesh;
    mesh._source = std::string(source);
    const std::vector<int> remap = MergeVertices(input, mesh._vertices);
    const int count = input.TriangleCount();
    mesh._triangles.reserve(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) {
        const auto corner = [&](int c) {
            return remap[static_cast<std::size_t>(
                input.indices[3 * static_cast<std::size_t>(t) + static_cast<std::size_t>(c)])];
        };
        // Triangles keep their input order, so `t` is the index in the mesh as well as the one
        // named in errors.
        mesh._triangles.push_back(MakeTriangle(mesh._vertices, {corner(0), corner(1), corner(2)},
                                               input.areas[static_cast<std::size_t>(t)], t, source));
    }
    LinkNeighbours(mesh._triangles);
    mesh._grid.Build(mesh._triangles);
    return mesh;
}

void NavMeshBuilder::CheckInput(const WalkableTriangles& input, std::string_view source) {
    if (input.indices.empty() || input.vertices.empty()) {
        Fail(source, "the navigation mesh is empty (no walkable triangle)");
    }
    if (input.indices.size() % 3 != 0) {
        Fail(source,
             std::to_string(input.indices.size()) + " triangle indices is not a whole number of triangles");
    }
    // TriangleCount rounds down (7 indices count as 2 triangles), so this comparison means
    // something only after the multiple-of-three check.
    if (input.areas.size() != static_cast<std::size_t>(input.TriangleCount())) {
        Fail(source, std::to_string(input.areas.size()) + " areas for " +
                         std::to_string(input.TriangleCount()) + " triangles: give one area per triangle");
    }
    for (std::size_t v = 0; v < input.vertices.size(); ++v) {
        if (!Finite(input.vertices[v])) {
            Fail(source, "vertex " + std::to_string(v) + " is not finite");
        }
    }
    for (std::size_t i = 0; i < input.indices.size(); ++i) {
        const int index = input.indices[i];
        if (index < 0 || static_cast<std::size_t>(index) >= input.vertices.size()) {
            Fail(source, "triangle " + std::to_string(i / 3) + " names vertex " + std::to_string(index) +
                             " of " + std::to_string(input.vertices.size()));
        }
    }
    for (std::size_t t = 0; t < input.areas.size(); ++t) {
        if (input.areas[t] < 0 || input.areas[t] >= NavAreas::MaxAreas) {
            Fail(source, "triangle " + std::to_string(t) + " has area " + std::to_string(input.areas[t]) +
                             "; areas are 0 to " + std::to_string(NavAreas::MaxAreas - 1));
        }
    }
}

// Corners at exactly the same position become one vertex (unused vertices are dropped), so that
// triangles from sources that repeat corners per face still find their neighbours.
std::vector<int> NavMeshBuilder::MergeVertices(const WalkableTriangles& input, std::vector<Vec3>& merged) {
    // -1 marks a vertex no triangle has used yet. With positions P, Q, P and indices 0, 1, 2, the
    // map becomes 0, 1, 0 and `merged` holds P, Q.
    std::vector<int> remap(input.vertices.size(), -1);
    std::map<Vec3, int, PositionLess> known;
    for (int index : input.indices) {
        const std::size_t source = static_cast<std::size_t>(index);
        if (remap[source] >= 0) {
            continue;
        }
        // For a known position emplace keeps the old entry, so `it->second` is the right index
        // whether or not one was added.
        const auto [it, added] = known.emplace(input.vertices[source], static_cast<int>(merged.size()));
        if (added) {
            merged.push_back(input.vertices[source]);
        }
        remap[source] = it->second;
    }
    return remap;
}

NavTriangle NavMeshBuilder::MakeTriangle(const std::vector<Vec3>& vertices, std::array<int, 3> corners,
                                         int area, int index, std::string_view source) {
    const auto at = [&](int c) {
        return vertices[static_cast<std::size_t>(corners[static_cast<std::size_t>(c)])];
    };
    const float cross = GroundCross(Ground(at(1)) - Ground(at(0)), Ground(at(2)) - Ground(at(0)));
    // Written as a negated `>` so that a NaN, possible when huge finite coordinates overflow, is
    // refused too. Steep walls and triangles whose corners merged also end here, which keeps the
    // divisions by normal.y below away from zero.
    if (!(std::abs(cross) * 0.5f > NavMesh::MinGroundArea)) {
        Fail(source, "triangle " + std::to_string(index) + " is degenerate (it has no area seen from above)");
    }
    // `at` reads `corners` by reference, so the swap must come before the corners are copied into
    // the triangle.
    if (cross < 0) {
        std::swap(corners[1], corners[2]);
    }
    NavTriangle t;
    t.vertices = corners;
    t.area = area;
    for (int c = 0; c < 3; ++c) {
        t.corners[static_cast<std::size_t>(c)] = at(c);
    }
    t.boundsMin = glm::min(glm::min(t.corners[0], t.corners[1]), t.corners[2]);
    t.boundsMax = glm::max(glm::max(t.corners[0], t.corners[1]), t.corners[2]);
    for (std::size_t e = 0; e < 3; ++e) {
        const Vec2 from = Ground(t.corners[e]);
        const Vec2 edge = Ground(t.corners[(e + 1) % 3]) - from;
        t.edgeNormals[e] = glm::normalize(Vec2(-edge.y, edge.x)); // to the inside, given the ordering
        // Every point of the edge has this same dot product, so Side is 0 along it. An edge along
        // +x from (0, 2) has normal (0, 1) and offset 2; the ground point (0, 5) is then at 3,
        // inside.
        t.edgeOffsets[e] = glm::dot(t.edgeNormals[e], from);
    }
    const Vec3 normal = glm::cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]);
    const Vec3& a = t.corners[0];
    // With the corner order fixed above, this cross product points down: (0,0,0), (1,0,0), (0,0,1)
    // gives (0, -1, 0), hence the flip.
    t.normal = glm::normalize(normal.y < 0 ? -normal : normal);
    // Solves the plane through `a` for y. The unflipped, unnormalised normal serves because only
    // ratios count: (4, -4, 0) through the origin gives (1, 0, 0), that is y = x.
    t.height = {-normal.x / normal.y, -normal.z / normal.y,
                a.y + (normal.x * a.x + normal.z * a.z) / normal.y};
    return t;
}

// Two triangles are neighbours when they share an edge run in opposite directions (both ordered the
// same way round, they lie on either side of it). An edge shared by more than two triangles links the
// first pair only.
void NavMeshBuilder::LinkNeighbours(std::vector<NavTriangle>& triangles) {
    // Storing the lower vertex first gives both sides of an edge the same key: 4 to 7 and 7 to 4
    // are both (4, 7), told apart by `forward`.
    struct Edge {
        int low, high, triangle, edge;
        bool forward; // runs from low to high
    };
    std::vector<Edge> edges;
    edges.reserve(triangles.size() * 3);
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (int e = 0; e < 3; ++e) {
            const int from = triangles[t].vertices[static_cast<std::size_t>(e)];
            const int to = triangles[t].vertices[static_cast<std::size_t>((e + 1) % 3)];
            edges.push_back({std::min(from, to), std::max(from, to), static_cast<int>(t), e, from < to});
        }
    }
    // Sorting puts records of the same edge next to each other. Triangle and edge number break
    // ties, so the links don't depend on how std::sort treats equal keys.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        return std::tie(a.low, a.high, a.triangle, a.edge) < std::tie(b.low, b.high, b.triangle, b.edge);
    });
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const Edge& a = edges[i];
        const Edge& b = edges[i + 1];
        if (a.low != b.low || a.high != b.high || a.forward == b.forward) {
            continue;
        }
        auto& aSide =
            triangles[static_cast<std::size_t>(a.triangle)].neighbours[static_cast<std::size_t>(a.edge)];
        auto& bSide =
            triangles[static_cast<std::size_t>(b.triangle)].neighbours[static_cast<std::size_t>(b.edge)];
        // Linking only when both sides are free keeps links mutual; overwriting one would leave
        // its former partner pointing at a triangle that no longer points back.
        if (aSide < 0 && bSide < 0) {
            aSide = b.triangle;
            bSide = a.triangle;
        }
    }
}

} // namespace Kiln
