// One triangle in world space, and the contacts of boxes, spheres and capsules against it.
//
// A triangle is two-sided: a shape is pushed out toward the side it is on. Where its reference point
// (a sphere's centre, the point of a capsule's segment nearest to the triangle) lies off the triangle,
// the push runs from the nearest point of the triangle (a face, edge or corner) to it; where it lies in
// the triangle itself (a capsule through it), the push runs along the face normal to whichever side is
// nearer. A box is tested on the thirteen separating axes: the face normal, the box's three axes, and
// the nine crosses of a box axis with an edge; the push is along the axis of least overlap, and an edge
// axis is taken only where it is clearly shallower than every face axis, so that a box resting on a
// floor of triangles is pushed straight up rather than sideways by an edge of nearly the same depth.
//
// The face normal is the unit cross product (b - a) x (c - a); the contact's normal points from the
// triangle toward the shape, as Contact's does from the second shape toward the first.
#pragma once

#include "core/Types.hpp"
#include "physics/Contact.hpp"
#include "physics/Shape.hpp"

#include <optional>

namespace Kiln {

struct Triangle {
    Vec3 a{0, 0, 0};
    Vec3 b{0, 0, 0};
    Vec3 c{0, 0, 0};

    // The unit face normal; none for a triangle of no area (too small to tell a direction).
    std::optional<Vec3> Normal() const;
    Vec3 ClosestPoint(const Vec3& point) const;

    // The contact of `shape` (a box, or a swept sphere or capsule) against the triangle, or none when
    // they are apart or the triangle has no area; touching counts. Finding the point of a box contact costs
    // more than the test, so a caller that keeps only one of many contacts may leave it out (findPoint false:
    // the point is then the box's centre) and ask BoxContactPoint for the one it keeps.
    std::optional<Contact> ContactOf(const Shape& shape, bool findPoint = true) const;
    // The same for a triangle whose unit normal is known already (a mesh keeps its triangles' normals).
    std::optional<Contact> ContactOf(const Shape& shape, const Vec3& normal, bool findPoint = true) const;
    // The middle of the part of the triangle inside the box.
    Vec3 BoxContactPoint(const Shape& box) const;

private:
    std::optional<Contact> SphereContact(const Vec3& centre, float radius, const Vec3& normal) const;
    std::optional<Contact> CapsuleContact(const Vec3& start, const Vec3& end, float radius,
                                          const Vec3& normal) const;
    std::optional<Contact> BoxContact(const Shape& box, const Vec3& normal) const;
    // The push along the face normal for a segment at heights h0 and h1 over the plane, touching at point.
    static Contact ThroughFace(float h0, float h1, float radius, const Vec3& point, const Vec3& normal);
};

} // namespace Kiln
