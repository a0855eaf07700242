// Coloured line segments drawn over a frame: what a level editor shows (markers, volumes, the walkable
// ground) and traces such as a path. The owner fills it each frame (Clear, then the shapes) and hands it
// to a renderer, which draws every segment on top of the scene, without depth test, Width() game pixels
// wide whatever the distance; or, when UnderLabels(), on top of the scene's meshes but beneath its
// sprites and texts, so that a line across a sign or a badge leaves it readable. Clear keeps the storage, so
// a steady frame allocates nothing once the list has grown to its size.
//
// It is plain data: the renderer only reads it, and the engine's render model does not know about it.
#pragma once

#include "core/Bounds.hpp"
#include "core/Types.hpp"

#include <span>
#include <vector>

namespace Kiln {

class DebugLines {
public:
    static constexpr int DefaultCircleSegments = 24;

    struct Segment {
        Vec3 from{0, 0, 0};
        Vec3 to{0, 0, 0};
        Vec4 color{1, 1, 1, 1};
    };

    void Clear() { _segments.clear(); }
    bool Empty() const { return _segments.empty(); }
    std::span<const Segment> Segments() const { return _segments; }

    // Line width in game pixels (the screen's shorter side is 1080 of them); at least one.
    float Width() const { return _width; }
    void SetWidth(float gamePixels);
    bool UnderLabels() const { return _underLabels; }
    void SetUnderLabels(bool under) { _underLabels = under; }

    void Line(const Vec3& from, const Vec3& to, const Color& color);
    // Consecutive points joined; fewer than two points draw nothing.
    void Polyline(std::span<const Vec3> points, const Color& color);
    // The twelve edges of an axis-aligned box.
    void WireBox(const Bounds& box, const Color& color);
    // The twelve edges of the unit cube (-0.5 to 0.5 on each axis) taken through `boxToWorld`.
    void WireBox(const Mat4& boxToWorld, const Color& color);
    // An axis-aligned cube of side `size` around `center`.
    void WireCube(const Vec3& center, float size, const Color& color);
    // Three great circles (one around each axis) of `segments` pieces each (at least three).
    void WireSphere(const Vec3& center, float radius, const Color& color,
                    int segments = DefaultCircleSegments);
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color);

private:
    std::vector<Segment> _segments;
    float _width = 2;
    bool _underLabels = false;
};

} // namespace Kiln
