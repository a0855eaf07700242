#include "physics/Triangle.hpp"

#include "core/TrianglePoint.hpp"

#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstddef>

namespace Kiln {

namespace {

constexpr float Tiny = 1e-12f;
constexpr float TinyArea = 1e-12f; // the squared length of the corners' cross product
// An edge axis must be shallower than the best face axis by this share to be taken.
constexpr float EdgeAxisPreference = 1.0001f;
// A cross of a box axis and an edge shorter than this share of the edge is too near parallel to trust.
constexpr float ParallelShare = 1e-4f;

float LengthSquared(const Vec3& v) {
    return glm::dot(v, v);
}

// The closest points of segments p1-q1 and p2-q2, as the parameters along each.
void ClosestOnSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, float& s, float& t) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    if (a <= Tiny && e <= Tiny) {
        s = t = 0;
        return;
    }
    if (a <= Tiny) {
        s = 0;
        t = glm::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = glm::dot(d1, r);
    if (e <= Tiny) {
        t = 0;
        s = glm::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    const float b = glm::dot(d1, d2);
    const float denominator = a * e - b * b;
    s = denominator > Tiny ? glm::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    if (t < 0) {
        t = 0;
        s = glm::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = glm::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

// The part of a convex polygon on the inner side of one box face (coordinates relative to the box centre).
template <std::size_t N>
std::size_t ClipToFace(const std::array<Vec3, N>& in, std::size_t count, int axis, float side, float limit,
                       std::array<Vec3, N>& out) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3& from = in[i];
        const Vec3& to = in[(i + 1) % count];
        const float fromOut = from[axis] * side - limit;
        const float toOut = to[axis] * side - limit;
        if (fromOut <= 0) {
            out[kept++] = from;
        }
        if ((fromOut < 0) != (toOut < 0) && fromOut != 0 && toOut != 0) {
            out[kept++] = from + (to - from) * (fromOut / (fromOut - toOut));
        }
    }
    return kept;
}

} // namespace

std::optional<Vec3> Triangle::Normal() const {
    const Vec3 cross = glm::cross(b - a, c - a);
    const float lengthSquared = LengthSquared(cross);
    if (!(lengthSquared > TinyArea)) {
        return std::nullopt;
    }
    return cross / std::sqrt(lengthSquared);
}

Vec3 Triangle::ClosestPoint(const Vec3& p) const {
    return ClosestPointOnTriangle(p, a, b, c);
}

std::optional<Contact> Triangle::ContactOf(const Shape& shape, bool findPoint) const {
    const std::optional<Vec3> normal = Normal();
    if (!normal) {
        return std::nullopt;
    }
    return ContactOf(shape, *normal, findPoint);
}

std::optional<Contact> Triangle::ContactOf(const Shape& shape, const Vec3& normal, bool findPoint) const {
    switch (shape.kind) {
    case Shape::Kind::Box: {
        auto contact = BoxContact(shape, normal);
        if (contact && findPoint) {
            contact->point = BoxContactPoint(shape);
        }
        return contact;
    }
    case Shape::Kind::Swept:
        if (LengthSquared(shape.end - shape.start) <= Tiny) {
            return SphereContact(shape.start, shape.radius, normal);
        }
        return CapsuleContact(shape.start, shape.end, shape.radius, normal);
    case Shape::Kind::Mesh:
        break;
    }
    return std::nullopt;
}

std::optional<Contact> Triangle::SphereContact(const Vec3& centre, float radius, const Vec3& normal) const {
    const float height = glm::dot(centre - a, normal);
    if (glm::abs(height) > radius) {
        return std::nullopt; // cheaper than the nearest point, and usual among a mesh's nearby triangles
    }
    const Vec3 nearest = ClosestPoint(centre);
    const Vec3 offset = centre - nearest;
    const float distanceSquared = LengthSquared(offset);
    if (distanceSquared > radius * radius) {
        return std::nullopt;
    }
    if (distanceSquared > Tiny) {
        const float distance = std::sqrt(distanceSquared);
        return Contact{offset / distance, radius - distance, nearest};
    }
    return ThroughFace(height, height, radius, nearest, normal);
}

// Each edge's inward direction within the plane tells which side of it a point is on: a point whose
// foot lies in the triangle is on the inner side of all three, and the sides change linearly along the
// segment. The nearest points are an end over the face against its foot, or the segment against an
// edge; an edge that both ends are inside of can be left out (the segment is then at least as near to
// the corners it shares with the other edges), and so can every edge when both ends are over the face.
std::optional<Contact> Triangle::CapsuleContact(const Vec3& start, const Vec3& end, float radius,
                                                const Vec3& normal) const {
    const float h0 = glm::dot(start - a, normal);
    const float h1 = glm::dot(end - a, normal);
    if (glm::min(h0, h1) > radius || glm::max(h0, h1) < -radius) {
        return std::nullopt;
    }
    const std::array<Vec3, 3> corners = {a, b, c};
    std::array<float, 3> side0{}, side1{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec3 inward = glm::cross(normal, corners[(i + 1) % 3] - corners[i]);
        side0[i] = glm::dot(start - corners[i], inward);
        side1[i] = glm::dot(end - corners[i], inward);
    }
    const auto over = [](float x, float y, float z) { return x >= 0 && y >= 0 && z >= 0; };
    if ((h0 < 0) != (h1 < 0) && h0 != h1) {
        const float t = h0 / (h0 - h1);
        const auto at = [&](std::size_t i) { return side0[i] + (side1[i] - side0[i]) * t; };
        if (over(at(0), at(1), at(2))) {
            return ThroughFace(h0, h1, radius, start + (end - start) * t, normal);
        }
    }
    Vec3 onSegment = start, onTriangle = start;
    float best = INFINITY;
    const auto consider = [&](const Vec3& p, const Vec3& q) {
        const float distanceSquared = LengthSquared(p - q);
        if (distanceSquared < best) {
            best = distanceSquared;
            onSegment = p;
            onTriangle = q;
        }
    };
    const bool startOver = over(side0[0], side0[1], side0[2]);
    const bool endOver = over(side1[0], side1[1], side1[2]);
    if (startOver) {
        consider(start, start - normal * h0);
    }
    if (endOver) {
        consider(end, end - normal * h1);
    }
    for (std::size_t i = 0; i < 3 && !(startOver && endOver); ++i) {
        if (side0[i] >= 0 && side1[i] >= 0) {
            continue;
        }
        const Vec3& from = corners[i];
        const Vec3& to = corners[(i + 1) % 3];
        float s = 0, t = 0;
        ClosestOnSegments(start, end, from, to, s, t);
        consider(start + (end - start) * s, from + (to - from) * t);
    }
    if (best > radius * radius) {
        return std::nullopt;
    }
    if (best > Tiny) {
        const float distance = std::sqrt(best);
        return Contact{(onSegment - onTriangle) / distance, radius - distance, onTriangle};
    }
    return ThroughFace(h0, h1, radius, onTriangle, normal);
}

Contact Triangle::ThroughFace(float h0, float h1, float radius, const Vec3& point, const Vec3& normal) {
    const float up = radius - glm::min(h0, h1);   // to clear the front side
    const float down = radius + glm::max(h0, h1); // to clear the back side
    if (up <= down) {
        return {normal, up, point};
    }
    return {-normal, down, point};
}

std::optional<Contact> Triangle::BoxContact(const Shape& box, const Vec3& normal) const {
    const std::array<Vec3, 3> v = {a - box.center, b - box.center, c - box.center};
    const std::array<Vec3, 3> edges = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    Contact best{VecUp, INFINITY, box.center};
    // False when the axis separates the two: the triangle spans low to high along it, the box -reach to
    // reach. Otherwise keeps the axis if it is the shallowest so far. Overlaps are compared squared
    // against the axis's squared length, so that only a kept axis needs its length.
    const auto keep = [&](const Vec3& axis, float low, float high, float reach, float preference) {
        if (low > reach || high < -reach) {
            return false;
        }
        const float up = high + reach, down = reach - low; // both at least 0, in units of the axis length
        const float overlap = glm::min(up, down) * preference;
        const float lengthSquared = LengthSquared(axis);
        if (overlap * overlap < best.depth * best.depth * lengthSquared) {
            const float length = std::sqrt(lengthSquared);
            best.depth = glm::min(up, down) / length;
            best.normal = (up <= down ? axis : -axis) / length;
        }
        return true;
    };
    const float height = glm::dot(v[0], normal); // the whole triangle lies at this height along its normal
    if (!keep(normal, height, height, glm::dot(box.extents, glm::abs(normal)), 1)) {
        return std::nullopt;
    }
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 unit{0, 0, 0};
        unit[axis] = 1;
        const float low = glm::min(v[0][axis], glm::min(v[1][axis], v[2][axis]));
        const float high = glm::max(v[0][axis], glm::max(v[1][axis], v[2][axis]));
        if (!keep(unit, low, high, box.extents[axis], 1)) {
            return std::nullopt;
        }
    }
    // Box axis K crossed with edge j has nothing along K, so two terms of each product suffice, and the
    // edge's own two corners lie at the same place along it, so two corners suffice too.
    const auto edgeAxes = [&]<int K>() {
        constexpr int K1 = (K + 1) % 3, K2 = (K + 2) % 3;
        for (std::size_t j = 0; j < 3; ++j) {
            const Vec3& edge = edges[j];
            Vec3 axis{0, 0, 0};
            axis[K1] = -edge[K2];
            axis[K2] = edge[K1];
            if (axis[K1] * axis[K1] + axis[K2] * axis[K2] <=
                ParallelShare * ParallelShare * LengthSquared(edge)) {
                continue;
            }
            const Vec3& onEdge = v[j];
            const Vec3& opposite = v[(j + 2) % 3];
            const float p0 = onEdge[K1] * axis[K1] + onEdge[K2] * axis[K2];
            const float p1 = opposite[K1] * axis[K1] + opposite[K2] * axis[K2];
            const float reach = box.extents[K1] * glm::abs(axis[K1]) + box.extents[K2] * glm::abs(axis[K2]);
            if (!keep(axis, glm::min(p0, p1), glm::max(p0, p1), reach, EdgeAxisPreference)) {
                return false;
            }
        }
        return true;
    };
    if (!edgeAxes.template operator()<0>() || !edgeAxes.template operator()<1>() ||
        !edgeAxes.template operator()<2>()) {
        return std::nullopt;
    }
    return best;
}

// Clips the triangle by the box's six faces and takes the average of what is left, which lies in both.
Vec3 Triangle::BoxContactPoint(const Shape& box) const {
    std::array<Vec3, 9> polygon = {a - box.center, b - box.center, c - box.center};
    std::array<Vec3, 9> clipped{};
    std::size_t count = 3;
    for (int axis = 0; axis < 3 && count > 0; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            count = ClipToFace(polygon, count, axis, side, box.extents[axis], clipped);
            polygon = clipped;
        }
    }
    if (count == 0) { // they only touch, and rounding lost the touching part
        return glm::clamp(ClosestPoint(box.center), box.center - box.extents, box.center + box.extents);
    }
    Vec3 sum{0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        sum += polygon[i];
    }
    return box.center + sum / static_cast<float>(count);
}

} // namespace Kiln
