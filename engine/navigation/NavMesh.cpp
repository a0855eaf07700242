#include "navigation/NavMesh.hpp"

#include "core/TrianglePoint.hpp"

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Kiln {
namespace {

// How far outside an edge (in world units, over the ground) a point may be and still count as on it.
constexpr float EdgeTolerance = 1e-5f;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float BoxDistanceSquared(const NavTriangle& t, const Vec3& p) {
    const Vec3 outside = glm::max(glm::max(t.boundsMin - p, p - t.boundsMax), Vec3(0));
    return glm::length2(outside);
}

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

} // namespace

NavMeshHit NavMesh::FindNearestPoint(const Vec3& centre, float maxDistance, int areaMask) const {
    NavMeshHit hit;
    if (!Finite(centre)) {
        return hit; // not found, at the origin: the answer stays finite
    }
    hit.point = centre;
    if (!(maxDistance >= 0) || _triangles.empty()) {
        return hit;
    }
    float bestSquared = maxDistance * maxDistance;
    float radius = maxDistance;
    const auto visitCell = [&](std::span<const int> cell) {
        for (int index : cell) {
            const NavTriangle& t = _triangles[static_cast<std::size_t>(index)];
            if (!NavAreas::InMask(t.area, areaMask) || BoxDistanceSquared(t, centre) > bestSquared) {
                continue;
            }
            const Vec3 point =
                ClosestPointOnTriangle(centre, t.corners[0], t.corners[1], t.corners[2], t.normal);
            const float distanceSquared = glm::length2(point - centre);
            if (distanceSquared < bestSquared || (!hit.found && distanceSquared <= bestSquared)) {
                hit.found = true;
                hit.point = point;
                hit.triangle = index;
                bestSquared = distanceSquared;
                radius = std::sqrt(distanceSquared);
            }
        }
    };
    _grid.VisitNear({centre.x, centre.z}, visitCell, [&] { return radius; });
    if (hit.found) {
        hit.distance = radius;
    } else {
        hit.point = centre;
    }
    return hit;
}

Vec2 NavMesh::ClosestGroundPoint(int triangle, Vec2 ground) const {
    const NavTriangle& t = _triangles[static_cast<std::size_t>(triangle)];
    if (t.Side(0, ground) >= 0 && t.Side(1, ground) >= 0 && t.Side(2, ground) >= 0) {
        return ground;
    }
    Vec2 best = ground;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t e = 0; e < 3; ++e) {
        const Vec2 from{t.corners[e].x, t.corners[e].z};
        const Vec2 to{t.corners[(e + 1) % 3].x, t.corners[(e + 1) % 3].z};
        const Vec2 point = ClosestOnSegment(ground, from, to);
        const float distance = glm::length2(point - ground);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

// A walk over the ground: inside the current triangle the point heads for the target; where the way
// leaves the triangle through an edge with a walkable neighbour it carries on in the neighbour, and
// where the edge is a wall only the motion along the wall is kept. Meeting a second wall in the same
// triangle means a corner: the walk stops there. The end point is clamped into its triangle, so that
// rounding can never put it off the mesh.
NavMeshLocation NavMesh::MoveAlongSurface(const NavMeshLocation& from, Vec2 step, int areaMask) const {
    if (from.triangle < 0 || from.triangle >= TriangleCount()) {
        return from;
    }
    int triangle = from.triangle;
    Vec2 position = ClosestGroundPoint(triangle, {from.point.x, from.point.z});
    Vec2 target = position + step;
    std::uint8_t walls = 0; // edges of the current triangle already slid along
    for (int i = 0; i < MaxWalkSteps && target != position; ++i) {
        const NavTriangle& t = _triangles[static_cast<std::size_t>(triangle)];
        int exitEdge = -1;
        float exitAt = 2;
        for (int e = 0; e < 3; ++e) {
            const float targetSide = t.Side(e, target);
            if ((walls >> e) & 1u || targetSide >= -EdgeTolerance) {
                continue;
            }
            const float positionSide = std::max(t.Side(e, position), 0.0f);
            const float at = positionSide / (positionSide - targetSide);
            if (at < exitAt) {
                exitAt = at;
                exitEdge = e;
            }
        }
        if (exitEdge < 0) {
            position = target;
            break;
        }
        const Vec2 crossing = position + (target - position) * exitAt;
        const int next = t.neighbours[static_cast<std::size_t>(exitEdge)];
        if (next >= 0 && NavAreas::InMask(_triangles[static_cast<std::size_t>(next)].area, areaMask)) {
            triangle = next;
            position = crossing;
            walls = 0;
            continue;
        }
        position = crossing;
        if (walls != 0) {
            target = crossing; // a corner between two walls
            break;
        }
        const Vec2 normal = t.edgeNormals[static_cast<std::size_t>(exitEdge)];
        const Vec2 rest = target - crossing;
        target = crossing + (rest - normal * glm::dot(rest, normal));
        walls = static_cast<std::uint8_t>(walls | (1u << exitEdge));
    }
    position = ClosestGroundPoint(triangle, position);
    const NavTriangle& end = _triangles[static_cast<std::size_t>(triangle)];
    return {triangle, {position.x, end.HeightAt(position), position.y}};
}

} // namespace Kiln
