/*
 * Builds the tooth from nine stacked rings of 32 points, joined by bands of quads and closed by a
 * fan at each end. RingPoint shapes a ring's circle into cusps, waist or roots, and Generate
 * relies on the rings' order in the vertex list to compute indices. That gives 288 ring vertices,
 * then the top centre at 288 and the bottom centre at 289.
 */
#include "Varnholt/Tools/ToothMesh.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace Varnholt::Tools {
namespace {

using Kiln::Mesh;
using Kiln::Vec3;

constexpr int Segments = 32;

struct Ring {
    float y;
    float radius;
    float rootSplit; // 0: round; 1: pinched across X into two roots
};

// From the crown's rim down to the root tips.
constexpr Ring Rings[] = {{0.86f, 0.40f, 0},    {0.74f, 0.49f, 0},  {0.45f, 0.52f, 0},
                          {0.15f, 0.50f, 0},    {-0.1f, 0.42f, 0},  {-0.35f, 0.40f, 0.3f},
                          {-0.6f, 0.34f, 0.7f}, {-0.82f, 0.25f, 1}, {-0.96f, 0.13f, 1}};
constexpr int RingCount = static_cast<int>(std::size(Rings));

// With rootSplit 1, a point under a root (across 1) keeps its full radius and height, while one
// midway between the roots (across 0) shrinks to 0.45 of the radius and rises by 0.18.
Vec3 RingPoint(const Ring& ring, double angle) {
    const float across = static_cast<float>(std::abs(std::cos(angle))); // 1 under each root, 0 between
    const float pinch = 1 - ring.rootSplit * 0.55f * (1 - across);
    const float radius = ring.radius * pinch;
    // Between the roots the surface rises into a notch.
    const float lift = ring.rootSplit * 0.18f * (1 - across);
    // The rim of the crown rises into four cusps, on the diagonals.
    const float cusp = &ring == &Rings[0] ? 0.1f * static_cast<float>(-std::cos(4 * angle)) : 0.0f;
    return {radius * static_cast<float>(std::sin(angle)), ring.y + lift + cusp,
            radius * static_cast<float>(std::cos(angle))};
}

} // namespace

Mesh ToothMesh::Generate() {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    // The loop must bind by reference: RingPoint recognises the rim by the address of Rings[0],
    // and a copy would lose the cusps.
    for (const Ring& ring : Rings) {
        for (int j = 0; j < Segments; ++j) {
            vertices.push_back(RingPoint(ring, 2 * std::numbers::pi * j / Segments));
        }
    }
    const int top = static_cast<int>(vertices.size());
    vertices.emplace_back(0, 0.8f, 0); // the crown dips between its cusps
    const int bottom = top + 1;
    // Level with the notch of the last ring, whose lowest points rise from -0.96 to -0.78 between
    // the roots.
    vertices.emplace_back(0, -0.78f, 0);
    for (int i = 0; i + 1 < RingCount; ++i) {
        for (int j = 0; j < Segments; ++j) {
            const int a = i * Segments + j;
            const int b = (i + 1) * Segments + j;
            // The modulo closes the ring: after column 31 comes column 0 again.
            const int c = i * Segments + (j + 1) % Segments;
            const int d = (i + 1) * Segments + (j + 1) % Segments;
            triangles.insert(triangles.end(), {a, b, c, c, b, d});
        }
    }
    const int last = (RingCount - 1) * Segments;
    for (int j = 0; j < Segments; ++j) {
        const int next = (j + 1) % Segments;
        triangles.insert(triangles.end(), {top, j, next});
        // Wound in the opposite order to the top fan, because this cap faces the other way.
        triangles.insert(triangles.end(), {bottom, last + next, last + j});
    }
    Mesh mesh(Name);
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    return mesh;
}

std::shared_ptr<const Mesh> ToothMesh::Shared() {
    static const std::shared_ptr<const Mesh> shared = std::make_shared<const Mesh>(Generate());
    return shared;
}

} // namespace Varnholt::Tools
