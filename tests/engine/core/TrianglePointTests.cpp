// The nearest point of a triangle, region by region, in both of its forms: the barycentric face point and
// the face point moved along a given normal.
#include "core/TrianglePoint.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace Kiln {
namespace {

// A tilted triangle, so that no region's answer is an axis-aligned accident.
const Vec3 A{0, 0, 0};
const Vec3 B{4, 1, 0};
const Vec3 C{0, 2, 4};

struct RegionCase {
    const char* region;
    Vec3 point;
};

TEST(TrianglePoint, EveryRegionGivesItsNearestPointInBothForms) {
    const Vec3 normal = glm::normalize(glm::cross(B - A, C - A));
    const Vec3 centroid = (A + B + C) / 3.0f;
    const RegionCase cases[] = {
        {"corner a", {-1, -1, -1}},
        {"corner b", {6, 1.5f, -1}},
        {"corner c", {0, 2.5f, 6}},
        {"edge ab", (A + B) * 0.5f + Vec3(0, 0, -2)},
        {"edge ac", (A + C) * 0.5f + Vec3(-2, 0, 0)},
        {"face above", centroid + normal * 3.0f},
        {"face below", centroid - normal * 0.5f},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.region);
        // The answer is checked against a search over a fine grid of the triangle's own points.
        Vec3 searched = A;
        float best = 1e30f;
        for (int i = 0; i <= 400; ++i) {
            for (int j = 0; i + j <= 400; ++j) {
                const Vec3 q = A + (B - A) * (i / 400.0f) + (C - A) * (j / 400.0f);
                const float d = glm::distance(q, c.point);
                if (d < best) {
                    best = d;
                    searched = q;
                }
            }
        }
        KilnTests::ExpectNear(ClosestPointOnTriangle(c.point, A, B, C), searched, 3e-2f);
        KilnTests::ExpectNear(ClosestPointOnTriangle(c.point, A, B, C, normal), searched, 3e-2f);
        EXPECT_NEAR(glm::distance(ClosestPointOnTriangle(c.point, A, B, C), c.point), best, 1e-3f);
    }
}

TEST(TrianglePoint, AlongTheNormalAPointOverALevelFaceKeepsItsGroundPosition) {
    const Vec3 a{0.1f, 2, 0.3f}, b{7.7f, 2, 0.2f}, c{0.4f, 2, 9.1f};
    const Vec3 up{0, 1, 0};
    for (const Vec3 point : {Vec3(1.3f, 5.7f, 2.9f), Vec3(3.1f, -0.3f, 1.7f), Vec3(0.7f, 2.2f, 6.1f)}) {
        const Vec3 nearest = ClosestPointOnTriangle(point, a, b, c, up);
        EXPECT_EQ(nearest.x, point.x);
        EXPECT_EQ(nearest.z, point.z);
        EXPECT_EQ(nearest.y, 2.0f);
    }
}

TEST(TrianglePoint, ATriangleOfNoAreaAnswersAPointOnIt) {
    const Vec3 a{1, 1, 1};
    const Vec3 nearest = ClosestPointOnTriangle({5, 5, 5}, a, a, a);
    EXPECT_EQ(nearest, a);
    const Vec3 along = ClosestPointOnTriangle({1, 4, 0}, {0, 0, 0}, {2, 0, 0}, {4, 0, 0});
    EXPECT_NEAR(along.y, 0, 1e-6f);
    EXPECT_NEAR(along.z, 0, 1e-6f);
}

} // namespace
} // namespace Kiln
