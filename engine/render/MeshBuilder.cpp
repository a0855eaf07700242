/*
 * Gathers positions, normals and uv in three lists that grow in step, plus triangle indices into
 * them, and turns the lot into a Mesh. The shape methods append to whatever is already there, so
 * several can be combined in one mesh before Build. Indices are not checked while adding;
 * Mesh::SetTriangles does that during Build.
 */
#include "render/MeshBuilder.hpp"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace Kiln {
namespace {

// Angle of step j of n around the Y axis, measured from +Z toward +X (the way a positive yaw turns).
double SweepAngle(double j, int segments) {
    return 2.0 * std::numbers::pi * j / segments;
}

// Angle 0 lies on +Z and a quarter turn on +X: with radius 2, an angle of pi/2 gives about (2, y,
// 0).
Vec3 AroundAxis(double angle, float radius, float y) {
    return {static_cast<float>(radius * std::sin(angle)), y, static_cast<float>(radius * std::cos(angle))};
}

} // namespace

int MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    _positions.push_back(position);
    _normals.push_back(normal);
    _uv.push_back(uv);
    return static_cast<int>(_positions.size()) - 1;
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    _triangles.insert(_triangles.end(), {a, b, c});
}

// The corners get their own vertices, so neighbouring faces keep separate normals and the edge
// between them stays sharp. The outward vector may have any length except zero, which cannot be
// normalised.
void MeshBuilder::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward) {
    const Vec3 n = glm::normalize(outward);
    const int ia = AddVertex(a, n, {0, 0});
    const int ib = AddVertex(b, n, {1, 0});
    const int ic = AddVertex(c, n, {1, 1});
    const int id = AddVertex(d, n, {0, 1});
    // Corners (0,0,0), (1,0,0), (1,1,0) have the cross product (0,0,1): facing +Z they are kept as
    // a, b, c, facing -Z they become a, c, b.
    if (glm::dot(glm::cross(b - a, c - a), n) >= 0) {
        AddTriangle(ia, ib, ic);
        AddTriangle(ia, ic, id);
    } else {
        AddTriangle(ia, ic, ib);
        AddTriangle(ia, id, ic);
    }
}

void MeshBuilder::AddFlatTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward) {
    const Vec3 n = glm::normalize(outward);
    const int ia = AddVertex(a, n, {0, 0});
    const int ib = AddVertex(b, n, {1, 0});
    const int ic = AddVertex(c, n, {0, 1});
    if (glm::dot(glm::cross(b - a, c - a), n) >= 0) {
        AddTriangle(ia, ib, ic);
    } else {
        AddTriangle(ia, ic, ib);
    }
}

void MeshBuilder::AddLathe(std::span<const ProfilePoint> profile, int segments) {
    const int columns = segments + 1; // the seam is doubled so that u runs from 0 to 1
    const int first = static_cast<int>(_positions.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        // Runs from 1 at the first point to 0 at the last, so a profile needs at least two points
        // to avoid dividing by zero.
        const float v = 1.0f - static_cast<float>(i) / static_cast<float>(profile.size() - 1);
        for (int j = 0; j < columns; ++j) {
            // A pole's normal leans the way of the fan triangle it serves, half a step further round.
            const double turn = SweepAngle(p.radius == 0 ? j + 0.5 : j, segments);
            // The profile normal is swept like a position, with its part away from the axis taken
            // as the radius.
            const Vec3 normal = AroundAxis(turn, p.normal.x, p.normal.y);
            AddVertex(AroundAxis(SweepAngle(j, segments), p.radius, p.y), glm::normalize(normal),
                      {static_cast<float>(j) / static_cast<float>(segments), v});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        // With 4 segments a row has 5 vertices; starting from an empty builder, the first cell
        // joins 0, 5, 1 and 1, 5, 6.
        const int row = first + static_cast<int>(i) * columns;
        const int next = row + columns;
        for (int j = 0; j < segments; ++j) {
            // This triangle has two corners on the upper row and the next one has two on the lower
            // row. A row of radius 0 is a single point, so its triangle would have no area and is
            // left out.
            if (profile[i].radius != 0) {
                AddTriangle(row + j, next + j, row + j + 1);
            }
            if (profile[i + 1].radius != 0) {
                AddTriangle(row + j + 1, next + j, next + j + 1);
            }
        }
    }
}

void MeshBuilder::AddDisc(float y, float radius, int segments, bool facingUp) {
    const Vec3 normal{0, facingUp ? 1.0f : -1.0f, 0};
    const int center = AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) {
        const double angle = SweepAngle(j, segments);
        AddVertex(AroundAxis(angle, radius, y), normal,
                  {0.5f + 0.5f * static_cast<float>(std::sin(angle)),
                   0.5f + 0.5f * static_cast<float>(std::cos(angle))});
    }
    for (int j = 0; j < segments; ++j) {
        const int here = center + 1 + j;
        // The rim has no doubled seam, so the last step wraps round to the first rim vertex.
        const int next = center + 1 + (j + 1) % segments;
        if (facingUp) {
            AddTriangle(center, here, next);
        } else {
            AddTriangle(center, next, here);
        }
    }
}

// Vertices go in first because the other setters check against their count, and tangents come last
// because they read the normals, uv and triangles. The position and triangle lists are moved out,
// and the builder is then reset to empty, ready for another mesh.
Mesh MeshBuilder::Build(std::string name) {
    Mesh mesh(std::move(name));
    mesh.SetVertices(std::move(_positions));
    mesh.SetNormals(_normals);
    mesh.SetUv(_uv);
    mesh.SetTriangles(std::move(_triangles));
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    *this = MeshBuilder{};
    return mesh;
}

} // namespace Kiln
