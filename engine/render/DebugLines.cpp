/*
 * Breaks shapes down into coloured segments in one list. Line is the only method here that
 * appends; the other shapes all end in calls to it, so segments lie in the order of the calls.
 * Both box forms number their corners by the same bits, which lets them share one edge table.
 */
#include "render/DebugLines.hpp"

#include <glm/ext/scalar_constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Kiln {
namespace {

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The corners of a box as bits: bit 0 picks x, bit 1 y, bit 2 z. Edges join corners one bit apart.
constexpr std::array<std::array<int, 2>, 12> BoxEdges{
    {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};

} // namespace

void DebugLines::SetWidth(float gamePixels) {
    // The finite test comes first so that NaN or infinity becomes 1 and never reaches the stored
    // width.
    _width = std::isfinite(gamePixels) ? std::max(gamePixels, 1.0f) : 1.0f;
}

void DebugLines::Line(const Vec3& from, const Vec3& to, const Color& color) {
    _segments.push_back({from, to, ToVec4(color)});
}

void DebugLines::Polyline(std::span<const Vec3> points, const Color& color) {
    // Starting at 1 with i < size also covers an empty span, where size() - 1 would wrap round.
    for (std::size_t i = 1; i < points.size(); ++i) {
        Line(points[i - 1], points[i], color);
    }
}

void DebugLines::WireBox(const Bounds& box, const Color& color) {
    const Vec3 min = box.Min();
    const Vec3 max = box.Max();
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101, so it takes max x, min y and max z.
        corners[static_cast<std::size_t>(i)] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                                                (i & 4) ? max.z : min.z};
    }
    for (const auto& edge : BoxEdges) {
        Line(corners[static_cast<std::size_t>(edge[0])], corners[static_cast<std::size_t>(edge[1])], color);
    }
}

void DebugLines::WireBox(const Mat4& boxToWorld, const Color& color) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The corners are transformed one by one, so a rotated or sheared matrix gives a slanted
        // box, not the axis-aligned one around it.
        const Vec4 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1};
        corners[static_cast<std::size_t>(i)] = Vec3(boxToWorld * local);
    }
    for (const auto& edge : BoxEdges) {
        Line(corners[static_cast<std::size_t>(edge[0])], corners[static_cast<std::size_t>(edge[1])], color);
    }
}

void DebugLines::WireCube(const Vec3& center, float size, const Color& color) {
    WireBox(Bounds{center, Vec3(std::abs(size) * 0.5f)}, color);
}

void DebugLines::WireSphere(const Vec3& center, float radius, const Color& color, int segments) {
    // The lower limit also keeps zero out of the division below.
    const int count = std::max(segments, 3);
    const float step = 2 * glm::pi<float>() / static_cast<float>(count);
    // Around x, y and z in turn: the circle's two axes.
    const std::array<std::array<Vec3, 2>, 3> planes{
        {{Vec3{0, 1, 0}, Vec3{0, 0, 1}}, {Vec3{0, 0, 1}, Vec3{1, 0, 0}}, {Vec3{1, 0, 0}, Vec3{0, 1, 0}}}};
    for (const auto& axes : planes) {
        Vec3 previous = center + axes[0] * radius;
        // Includes i == count, which brings the last point back to the first, up to rounding, and
        // closes the circle: four segments end at 90, 180, 270 and 360 degrees.
        for (int i = 1; i <= count; ++i) {
            const float angle = step * static_cast<float>(i);
            const Vec3 next = center + (axes[0] * std::cos(angle) + axes[1] * std::sin(angle)) * radius;
            Line(previous, next, color);
            previous = next;
        }
    }
}

void DebugLines::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
    Line(a, b, color);
    Line(b, c, color);
    Line(c, a, color);
}

} // namespace Kiln
