/*
 * Turns a polyline into one rectangle quad per segment, with a disc at each inner point to round
 * the corner. Both public appends share one routine and differ only in the direction the quads
 * face: toward an eye point, or along a fixed -Z. Place can then transform the quads added from a
 * given index on.
 */
#include "drawdata/LineQuads.hpp"

#include <glm/geometric.hpp>

namespace Kiln {
namespace {

constexpr float TinyLengthSquared = 1e-12f;

Vec3 Across(const Vec3& along, const Vec3& toViewer) {
    const Vec3 side = glm::cross(along, toViewer);
    // A line pointing straight at the viewer has no sideways direction; up stands in, as
    // normalizing a near-zero vector would give garbage.
    return glm::dot(side, side) > TinyLengthSquared ? glm::normalize(side) : Vec3{0, 1, 0};
}

} // namespace

void LineQuads::Append(std::span<const Vec3> points, const LineLook& look, const Vec3& eye,
                       std::vector<QuadInstance>& out) {
    AppendSegments(points, look, &eye, out);
}

void LineQuads::AppendFlat(std::span<const Vec3> points, const LineLook& look,
                           std::vector<QuadInstance>& out) {
    AppendSegments(points, look, nullptr, out);
}

void LineQuads::AppendSegments(std::span<const Vec3> points, const LineLook& look, const Vec3* eye,
                               std::vector<QuadInstance>& out) {
    const float half = look.width * 0.5f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 along = points[i + 1] - points[i];
        // Repeated points give no direction to normalize, so the segment is skipped.
        if (glm::dot(along, along) <= TinyLengthSquared) {
            continue;
        }
        QuadInstance quad;
        quad.center = (points[i] + points[i + 1]) * 0.5f;
        const Vec3 toViewer = eye ? *eye - quad.center : Vec3{0, 0, -1};
        // The axes are half extents: from (0,0,0) to (4,0,0) with width 2, flat, the centre is
        // (2,0,0), axisX (2,0,0) and axisY (0,1,0).
        quad.axisX = along * 0.5f;
        quad.axisY = Across(along, toViewer) * half;
        quad.color = look.color;
        quad.params = {static_cast<float>(QuadShape::Rectangle), 0, 1, 0};
        out.push_back(quad);
        if (i + 2 < points.size()) {
            QuadInstance joint = quad;
            joint.center = points[i + 1];
            // Both axes are now half the width long, so the disc is as wide as the line.
            joint.axisX = glm::normalize(along) * half;
            joint.params.x = static_cast<float>(QuadShape::Disc);
            out.push_back(joint);
        }
    }
}

void LineQuads::Place(std::vector<QuadInstance>& quads, std::size_t first, const Mat4& localToWorld) {
    for (std::size_t i = first; i < quads.size(); ++i) {
        QuadInstance& q = quads[i];
        q.center = Vec3(localToWorld * Vec4(q.center, 1));
        // With w = 0 the axes take rotation and scale but not translation.
        q.axisX = Vec3(localToWorld * Vec4(q.axisX, 0));
        q.axisY = Vec3(localToWorld * Vec4(q.axisY, 0));
    }
}

} // namespace Kiln
