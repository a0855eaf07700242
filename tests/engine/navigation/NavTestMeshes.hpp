// Small walkable meshes for the navigation tests, and brute-force answers to check the mesh against.
#pragma once

#include "navigation/NavMesh.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace NavTesting {

using Kiln::Vec2;
using Kiln::Vec3;

// A level floor of columns x rows square cells of `size`, from (0, 0) over +x and +z, each cell two
// triangles sharing corners with their neighbours. Cells for which `hole` is true are left out.
inline Kiln::WalkableTriangles Floor(int columns, int rows, float size,
                                     const std::function<bool(int, int)>& hole = {}, float height = 0,
                                     int area = 0) {
    Kiln::WalkableTriangles t;
    for (int z = 0; z <= rows; ++z) {
        for (int x = 0; x <= columns; ++x) {
            t.vertices.emplace_back(x * size, height, z * size);
        }
    }
    const auto corner = [&](int x, int z) { return z * (columns + 1) + x; };
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            if (hole && hole(x, z)) {
                continue;
            }
            t.indices.insert(t.indices.end(), {corner(x, z), corner(x + 1, z + 1), corner(x + 1, z)});
            t.indices.insert(t.indices.end(), {corner(x, z), corner(x, z + 1), corner(x + 1, z + 1)});
            t.areas.insert(t.areas.end(), {area, area});
        }
    }
    return t;
}

// The nearest point by looking at every triangle.
inline Kiln::NavMeshHit BruteNearest(const Kiln::NavMesh& mesh, const Vec3& centre, float maxDistance,
                                     int mask) {
    Kiln::NavMeshHit best;
    best.point = centre;
    float bestSquared = maxDistance * maxDistance;
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        const Kiln::NavTriangle& t = mesh.Triangle(i);
        if (!Kiln::NavAreas::InMask(t.area, mask)) {
            continue;
        }
        // The projection onto the plane when it falls inside, else the closest point of the edges.
        const Vec3 a = t.corners[0], b = t.corners[1], c = t.corners[2];
        const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const Vec3 onPlane = centre - n * glm::dot(centre - a, n);
        const auto inside = [&](const Vec3& p) {
            const Vec3 c0 = glm::cross(b - a, p - a), c1 = glm::cross(c - b, p - b),
                       c2 = glm::cross(a - c, p - c);
            return glm::dot(c0, c1) >= 0 && glm::dot(c1, c2) >= 0;
        };
        Vec3 candidate = onPlane;
        if (!inside(onPlane)) {
            float edgeBest = std::numeric_limits<float>::max();
            for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
                const float s = std::clamp(glm::dot(centre - p, q - p) / glm::length2(q - p), 0.0f, 1.0f);
                const Vec3 e = p + (q - p) * s;
                if (glm::length2(e - centre) < edgeBest) {
                    edgeBest = glm::length2(e - centre);
                    candidate = e;
                }
            }
        }
        const float d = glm::length2(candidate - centre);
        if (d <= bestSquared && (!best.found || d < bestSquared)) {
            best = {true, candidate, i, std::sqrt(d)};
            bestSquared = d;
        }
    }
    return best;
}

// How far a point lies off the mesh, over the ground (0 when it stands on a triangle).
inline float GroundDistanceOffMesh(const Kiln::NavMesh& mesh, Vec2 ground) {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        best = std::min(best, glm::length(mesh.ClosestGroundPoint(i, ground) - ground));
    }
    return best;
}

} // namespace NavTesting
