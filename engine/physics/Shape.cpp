/*
 * Builds the kinds of shape, bounds them by an axis-aligned box and moves them; each kind fills
 * its own fields and leaves the others at their defaults.
 */
#include "physics/Shape.hpp"

#include "physics/PlacedMesh.hpp"

#include <glm/glm.hpp>

namespace Kiln {

Shape Shape::Box(const Vec3& center, const Vec3& extents) {
    Shape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.extents = glm::abs(extents);
    return shape;
}

Shape Shape::Sphere(const Vec3& center, float radius) {
    return Capsule(center, center, radius);
}

Shape Shape::Capsule(const Vec3& start, const Vec3& end, float radius) {
    Shape shape;
    shape.kind = Kind::Swept;
    shape.start = start;
    shape.end = end;
    shape.radius = glm::abs(radius);
    return shape;
}

Shape Shape::Mesh(const PlacedMesh& mesh) {
    Shape shape;
    shape.kind = Kind::Mesh;
    shape.mesh = &mesh;
    return shape;
}

Bounds Shape::Bounds() const {
    if (kind == Kind::Box) {
        return {center, extents};
    }
    if (kind == Kind::Mesh) {
        const Kiln::Bounds placed = mesh->WorldBounds();
        return {placed.center + center, placed.extents};
    }
    // A segment from (0, 0, 0) to (0, 2, 0) with radius 0.5 gives centre (0, 1, 0) and half sizes
    // (0.5, 1.5, 0.5).
    return {(start + end) * 0.5f, glm::abs(end - start) * 0.5f + Vec3(radius)};
}

void Shape::Translate(const Vec3& offset) {
    // No branch on the kind is needed, as Bounds reads only the fields of its own kind.
    center += offset;
    start += offset;
    end += offset;
}

} // namespace Kiln
