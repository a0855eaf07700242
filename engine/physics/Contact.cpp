/*
 * Works out whether two world shapes overlap and how far the first must move to come free.
 * Contact::Between sends a pair with a mesh to that mesh's triangles; otherwise it reduces each
 * swept shape to one sphere, which leaves box-box, sphere-box and sphere-sphere tests. Those tests
 * give a normal from their second argument toward their first, so a call made with the arguments
 * swapped has to pass through Flipped. Nothing is kept between calls.
 */
#include "physics/Contact.hpp"

#include "physics/PlacedMesh.hpp"

#include <glm/glm.hpp>

#include <cmath>

namespace Kiln {

namespace {

// Compared with squared lengths, so it stands for a length of about 1e-6.
constexpr float Tiny = 1e-12f;

Vec3 ClosestOnBox(const Vec3& point, const Shape& box) {
    return glm::clamp(point, box.center - box.extents, box.center + box.extents);
}

Vec3 ClosestOnSegment(const Vec3& point, const Vec3& start, const Vec3& end) {
    const Vec3 along = end - start;
    const float lengthSquared = glm::dot(along, along);
    if (lengthSquared <= Tiny) {
        return start;
    }
    // The projection as a fraction of the segment, held to its ends: from (0,0,0) to (4,0,0), the
    // point (6,1,0) gives 24 / 16 = 1.5, so t becomes 1 and the end is returned.
    const float t = glm::clamp(glm::dot(point - start, along) / lengthSquared, 0.0f, 1.0f);
    return start + along * t;
}

float DistanceSquared(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d);
}

// The point of the segment nearest to a convex set, given the squared distance to that set. The distance
// is convex along the segment, so a golden-section search converges on its minimum (ends included).
template <class DistanceTo>
Vec3 NearestOnSegment(const Vec3& start, const Vec3& end, DistanceTo&& distanceTo) {
    constexpr float invPhi = 0.6180339887f;
    constexpr int iterations = 32; // shrinks the interval below 1e-6 of the segment's length
    const auto at = [&](float t) { return start + (end - start) * t; };
    float low = 0, high = 1;
    // Two inner probes, c below d. As invPhi squared equals 1 - invPhi, the surviving probe
    // already sits where the smaller interval needs one: after 0.382 and 0.618, dropping the right
    // end makes d 0.382, and only c = 0.236 is measured anew.
    float c = high - (high - low) * invPhi, d = low + (high - low) * invPhi;
    float fc = distanceTo(at(c)), fd = distanceTo(at(d));
    for (int i = 0; i < iterations; ++i) {
        if (fc < fd) {
            high = d;
            d = c;
            fd = fc;
            c = high - (high - low) * invPhi;
            fc = distanceTo(at(c));
        } else {
            low = c;
            c = d;
            fc = fd;
            d = low + (high - low) * invPhi;
            fd = distanceTo(at(d));
        }
    }
    // The minimum often lies at an end (a capsule's cap on a floor): take an end exactly when it is as near.
    const Vec3 inside = at((low + high) * 0.5f);
    const float insideDistance = distanceTo(inside);
    if (distanceTo(start) <= insideDistance) {
        return start;
    }
    return distanceTo(end) <= insideDistance ? end : inside;
}

// A swept shape as the sphere at its segment point nearest to `other`.
Shape ReduceToSphere(const Shape& swept, const Shape& other) {
    if (DistanceSquared(swept.start, swept.end) <= Tiny) {
        return Shape::Sphere(swept.start, swept.radius);
    }
    Vec3 nearest;
    if (other.kind == Shape::Kind::Box) {
        nearest = NearestOnSegment(swept.start, swept.end,
                                   [&](const Vec3& p) { return DistanceSquared(p, ClosestOnBox(p, other)); });
    } else if (DistanceSquared(other.start, other.end) <= Tiny) {
        // Against a single point the projection is exact and needs no search. Between's second
        // reduction of two swept shapes ends here, because its first shape is a sphere by then.
        nearest = ClosestOnSegment(other.start, swept.start, swept.end);
    } else {
        nearest = NearestOnSegment(swept.start, swept.end, [&](const Vec3& p) {
            return DistanceSquared(p, ClosestOnSegment(p, other.start, other.end));
        });
    }
    return Shape::Sphere(nearest, swept.radius);
}

int SmallestAxis(const Vec3& v) {
    int axis = 0;
    for (int i = 1; i < 3; ++i) {
        // Strictly less, so on a tie the lower axis wins: x before y before z.
        if (v[i] < v[axis]) {
            axis = i;
        }
    }
    return axis;
}

Vec3 AxisNormal(int axis, float side) {
    Vec3 normal{0, 0, 0};
    // A side of 0 counts as positive, so shapes with level centres still get a unit normal.
    normal[axis] = side < 0 ? -1.0f : 1.0f;
    return normal;
}

std::optional<Contact> BoxBox(const Shape& a, const Shape& b) {
    const Vec3 offset = a.center - b.center;
    const Vec3 overlap = (a.extents + b.extents) - glm::abs(offset);
    if (overlap.x < 0 || overlap.y < 0 || overlap.z < 0) {
        return std::nullopt;
    }
    // The axis of least overlap is the shortest way out. Unit cubes at heights 0.9 and 0 overlap
    // by (1, 0.1, 1), which gives the normal (0,1,0), a depth of 0.1 and a point at height 0.45.
    const int axis = SmallestAxis(overlap);
    const Vec3 low = glm::max(a.center - a.extents, b.center - b.extents);
    const Vec3 high = glm::min(a.center + a.extents, b.center + b.extents);
    return Contact{AxisNormal(axis, offset[axis]), overlap[axis], (low + high) * 0.5f};
}

std::optional<Contact> SphereBox(const Shape& sphere, const Shape& box) {
    const Vec3 centre = sphere.start;
    const Vec3 nearest = ClosestOnBox(centre, box);
    const Vec3 offset = centre - nearest;
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared > sphere.radius * sphere.radius) {
        return std::nullopt;
    }
    if (distanceSquared > Tiny) {
        const float distance = std::sqrt(distanceSquared);
        return Contact{offset / distance, sphere.radius - distance, nearest};
    }
    // The centre is inside the box: leave by the nearest face.
    const Vec3 fromCentre = centre - box.center;
    // The radius is added because the whole sphere must leave, not just its centre. With extents
    // of 1, a radius of 0.5 and a centre at x = 0.8, the x depth is 0.7, which takes the centre to
    // 1.5.
    const Vec3 depths = box.extents - glm::abs(fromCentre) + Vec3(sphere.radius);
    const int axis = SmallestAxis(depths);
    return Contact{AxisNormal(axis, fromCentre[axis]), depths[axis], centre};
}

std::optional<Contact> SphereSphere(const Shape& a, const Shape& b) {
    const Vec3 offset = a.start - b.start;
    const float distance = std::sqrt(glm::dot(offset, offset));
    const float reach = a.radius + b.radius;
    if (distance > reach) {
        return std::nullopt;
    }
    // Coinciding centres give no direction to divide out, so up is taken.
    const Vec3 normal = distance * distance > Tiny ? offset / distance : VecUp;
    // The middle of the stretch of the line between the centres that lies in both.
    const Vec3 point = b.start + normal * ((distance - a.radius + b.radius) * 0.5f);
    return Contact{normal, reach - distance, point};
}

std::optional<Contact> Flipped(std::optional<Contact> contact) {
    // Depth and point are the same seen from either shape; only the normal has a direction to
    // turn.
    if (contact) {
        contact->normal = -contact->normal;
    }
    return contact;
}

std::optional<Contact> AgainstMesh(const Shape& shape, const Shape& mesh) {
    if (shape.kind == Shape::Kind::Mesh) {
        const Bounds box = shape.Bounds();
        return mesh.mesh->ContactOf(Shape::Box(box.center, box.extents), mesh.center);
    }
    return mesh.mesh->ContactOf(shape, mesh.center);
}

} // namespace

std::optional<Contact> Contact::Between(const Shape& a, const Shape& b) {
    using Kind = Shape::Kind;
    // Tested before a's kind, so that of two meshes the second keeps its triangles and no flip is
    // needed.
    if (b.kind == Kind::Mesh) {
        return AgainstMesh(a, b);
    }
    if (a.kind == Kind::Mesh) {
        return Flipped(AgainstMesh(b, a));
    }
    const Shape first = a.kind == Kind::Swept ? ReduceToSphere(a, b) : a;
    const Shape second = b.kind == Kind::Swept ? ReduceToSphere(b, first) : b;
    if (first.kind == Kind::Box && second.kind == Kind::Box) {
        return BoxBox(first, second);
    }
    if (first.kind == Kind::Swept && second.kind == Kind::Swept) {
        return SphereSphere(first, second);
    }
    if (first.kind == Kind::Swept) {
        return SphereBox(first, second);
    }
    // What remains is a box against a sphere, tested the other way round.
    return Flipped(SphereBox(second, first));
}

} // namespace Kiln
