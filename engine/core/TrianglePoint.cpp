#include "core/TrianglePoint.hpp"

#include <optional>

namespace Kiln {
namespace {

// The nearest corner or edge point, or none where p projects into the face; then `weights` holds the
// face's barycentric weights of b and c and their sum with a's.
std::optional<Vec3> NearestOnBoundary(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c,
                                      Vec3& weights) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    weights = Vec3(vb, vc, va + vb + vc);
    return std::nullopt;
}

} // namespace

Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 weights{0};
    if (const std::optional<Vec3> boundary = NearestOnBoundary(p, a, b, c, weights)) {
        return *boundary;
    }
    const float sum = weights.z;
    if (!(sum > 0)) {
        return a; // no area: every region test is borderline
    }
    return a + (b - a) * (weights.x / sum) + (c - a) * (weights.y / sum);
}

Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c,
                            const Vec3& faceNormal) {
    Vec3 weights{0};
    if (const std::optional<Vec3> boundary = NearestOnBoundary(p, a, b, c, weights)) {
        return *boundary;
    }
    return p - faceNormal * glm::dot(p - a, faceNormal);
}

} // namespace Kiln
