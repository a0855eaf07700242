// The point of a triangle nearest to a given point, found by the region the point projects into: a
// corner, an edge or the face (the corner and edge tests are the usual dot-product region tests).
//
// Physics and navigation both ask it and differ only inside the face. With no normal given, the face
// point is the barycentric combination of the corners (a triangle of no area answers its first corner).
// With a unit face normal given, it is the point moved along that normal onto the plane, so that a point
// over a level triangle keeps its x and z exactly, which the navigation mesh relies on.
#pragma once

#include "core/Types.hpp"

namespace Kiln {

Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);
Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c,
                            const Vec3& faceNormal);

} // namespace Kiln
