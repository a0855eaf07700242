// The debug-line model: the shapes' segments, the width's range, and reuse of the list.
#include "render/DebugLines.hpp"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace {

using Kiln::DebugLines;
using Kiln::Vec3;

// Opaque red; the box test compares the stored segment colour with these same four numbers.
const Kiln::Color Red{1, 0, 0, 1};

// Every edge of a box runs along one axis for that axis's full size, and each corner meets three.
void ExpectBoxEdges(const DebugLines& lines, const Kiln::Bounds& box) {
    // A failed ASSERT returns from this helper only, so the calling test carries on with its next
    // shape.
    ASSERT_EQ(lines.Segments().size(), 12u);
    std::map<std::tuple<float, float, float>, int> meetings;
    int perAxis[3] = {0, 0, 0};
    for (const auto& s : lines.Segments()) {
        const Vec3 d = glm::abs(s.to - s.from);
        for (int axis = 0; axis < 3; ++axis) {
            // An edge counts for an axis if it spans the full size there and has no length left
            // over. With size (1, 2, 4), the edge (0, 2, 0) has length 2 and counts for y, while a
            // face diagonal (1, 2, 0) has length 2.236 and counts for nothing.
            if (std::abs(d[axis] - box.Size()[axis]) < 1e-4f && glm::length(d) - d[axis] < 1e-4f) {
                ++perAxis[axis];
            }
        }
        for (const Vec3& p : {s.from, s.to}) {
            // The distances from the centre equal the extents on all three axes only at a corner:
            // for (1.5, 3, 5) they are (0.5, 1, 2), which leaves zero.
            const Vec3 off = glm::abs(p - box.center) - box.extents;
            EXPECT_LT(glm::length(off), 1e-4f) << "ends at a corner";
            // Rounding to thousandths gives ends that differ by float noise the same key, so edges
            // sharing a corner are counted together.
            ++meetings[{std::round(p.x * 1000), std::round(p.y * 1000), std::round(p.z * 1000)}];
        }
    }
    EXPECT_EQ(perAxis[0], 4);
    EXPECT_EQ(perAxis[1], 4);
    EXPECT_EQ(perAxis[2], 4);
    // Twelve edges have 24 ends, which is 8 corners met three times each.
    EXPECT_EQ(meetings.size(), 8u);
    for (const auto& [corner, count] : meetings) {
        EXPECT_EQ(count, 3);
    }
}

TEST(DebugLines, ABoxIsItsTwelveEdgesWhetherGivenAsBoundsOrAsATransform) {
    const Kiln::Bounds box{{1, 2, 3}, {0.5f, 1, 2}};
    DebugLines lines;
    lines.WireBox(box, Red);
    ExpectBoxEdges(lines, box);
    // ExpectBoxEdges counts the whole list, so each shape needs an empty one.
    lines.Clear();
    // The matrix carries a unit cube centred on the origin onto the box. Translating first and
    // scaling second in glm leaves the centre itself unscaled.
    lines.WireBox(glm::scale(glm::translate(Kiln::Mat4(1), box.center), box.Size()), Red);
    ExpectBoxEdges(lines, box);
    lines.Clear();
    lines.WireCube({1, 2, 3}, -2, Red); // a negative size is its length
    ExpectBoxEdges(lines, {{1, 2, 3}, {1, 1, 1}});
    EXPECT_EQ(lines.Segments()[0].color, Kiln::Vec4(1, 0, 0, 1));
}

TEST(DebugLines, ASphereIsThreeClosedCirclesOfItsRadius) {
    DebugLines lines;
    lines.WireSphere({0, 1, 0}, 2, Red, 2); // fewer than three pieces count as three
    // Three circles of three pieces, stored one circle after another: circle k holds segments 3k
    // to 3k + 2.
    ASSERT_EQ(lines.Segments().size(), 9u);
    for (int circle = 0; circle < 3; ++circle) {
        const auto first = lines.Segments()[static_cast<std::size_t>(circle) * 3];
        const auto last = lines.Segments()[static_cast<std::size_t>(circle) * 3 + 2];
        EXPECT_LT(glm::distance(first.from, last.to), 1e-4f) << "closed";
    }
    for (const auto& s : lines.Segments()) {
        // Only the ends of a piece lie on the sphere; the middle of a straight chord is inside it.
        EXPECT_NEAR(glm::distance(s.from, Vec3(0, 1, 0)), 2, 1e-4f);
    }
}

TEST(DebugLines, PolylinesAndTrianglesJoinTheirPoints) {
    DebugLines lines;
    const Vec3 one[] = {{0, 0, 0}};
    lines.Polyline(one, Red);
    // A single point has nothing to join, so it adds no segment.
    EXPECT_TRUE(lines.Empty());
    const Vec3 three[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    lines.Polyline(three, Red);
    // A polyline stays open: three points give two segments, with none leading back to the start.
    ASSERT_EQ(lines.Segments().size(), 2u);
    EXPECT_EQ(lines.Segments()[1].from, three[1]);
    EXPECT_EQ(lines.Segments()[1].to, three[2]);
    lines.Triangle(three[0], three[1], three[2], Red);
    // The triangle is appended after the polyline, 2 + 3 = 5, and its last segment returns to the
    // first point.
    ASSERT_EQ(lines.Segments().size(), 5u);
    EXPECT_EQ(lines.Segments()[4].to, three[0]);
}

TEST(DebugLines, TheWidthIsAtLeastOnePixelAndFinite) {
    DebugLines lines;
    // Infinity falls back to one pixel just as NaN does, rather than to some largest width.
    const struct {
        float asked, kept;
    } cases[] = {{3, 3},
                 {0.2f, 1},
                 {-4, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 1},
                 {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : cases) {
        lines.SetWidth(c.asked);
        EXPECT_EQ(lines.Width(), c.kept) << c.asked;
    }
}

} // namespace
