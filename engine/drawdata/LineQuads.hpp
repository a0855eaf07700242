// A polyline as quads: one quad per segment, turned about the segment to face the viewer, and a round
// joint at every inner point so that bends show no gaps.
#pragma once

#include "drawdata/QuadInstance.hpp"

#include <span>
#include <vector>

namespace Kiln {

struct LineLook {
    float width = 1;
    Vec4 color{1, 1, 1, 1};
};

class LineQuads {
public:
    // Seen from the point `eye` (a camera's position).
    static void Append(std::span<const Vec3> points, const LineLook& look, const Vec3& eye,
                       std::vector<QuadInstance>& out);
    // Seen straight on in a flat plane (screen space): the quads lie in the plane z = const.
    static void AppendFlat(std::span<const Vec3> points, const LineLook& look,
                           std::vector<QuadInstance>& out);

    // Carries the quads from index `first` on out of a line's own space, by its local-to-world matrix.
    static void Place(std::vector<QuadInstance>& quads, std::size_t first, const Mat4& localToWorld);

private:
    static void AppendSegments(std::span<const Vec3> points, const LineLook& look, const Vec3* eye,
                               std::vector<QuadInstance>& out);
};

} // namespace Kiln
