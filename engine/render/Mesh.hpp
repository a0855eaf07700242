// A mesh built at run time or loaded from content: vertex positions with optional per-vertex normals,
// texture coordinates (uv) and tangents, and triangles as triples of vertex indices.
//
// Winding: a triangle (a, b, c) faces the side that the cross product (b - a) x (c - a) points to, worked
// out with the usual component formula. Seen from that side in our left-handed space the corners turn
// clockwise. RecalculateNormals and every generated primitive follow this rule, so outward normals and
// front faces always agree.
//
// Invariants, checked when data is set (a violation throws std::invalid_argument and changes nothing):
// - the triangle list holds a multiple of three indices, each naming an existing vertex;
// - normals, uv and tangents are either empty or hold one entry per vertex.
// Setting vertices of a different count drops the attribute lists that no longer match.
// Bounds are not tracked automatically: RecalculateBounds (or SetBounds) after changing positions.
#pragma once

#include "core/Bounds.hpp"
#include "core/Types.hpp"

#include <span>
#include <string>
#include <vector>

namespace Kiln {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<Vec3>& Normals() const { return _normals; }
    const std::vector<Vec2>& Uv() const { return _uv; }
    const std::vector<Vec4>& Tangents() const { return _tangents; } // w: +1 or -1, the bitangent's side
    const std::vector<int>& Triangles() const { return _triangles; }
    const Kiln::Bounds& Bounds() const { return _bounds; }

    // Reuse the mesh's storage: setting data of the same size every frame allocates nothing.
    void SetVertices(std::span<const Vec3> vertices);
    void SetVertices(std::vector<Vec3>&& vertices);
    void SetNormals(std::span<const Vec3> normals);
    void SetUv(std::span<const Vec2> uv);
    void SetTangents(std::span<const Vec4> tangents);
    void SetTriangles(std::span<const int> triangles);
    void SetTriangles(std::vector<int>&& triangles);
    void SetBounds(const Kiln::Bounds& bounds) { _bounds = bounds; }

    // Removes every vertex, attribute and triangle and resets the bounds; the name stays.
    void Clear();

    // Per-vertex normals: the area-weighted average of the faces around each vertex. A vertex that no
    // triangle of non-zero area uses gets the zero vector.
    void RecalculateNormals();
    // The smallest box around the vertices; an empty mesh gets a zero box at the origin.
    void RecalculateBounds();
    // Tangents along the direction in which u grows, made perpendicular to the normals. Where the uv give
    // no direction (missing or degenerate) a fixed perpendicular is used, so the result is always finite.
    void RecalculateTangents();
    // Prepares the mesh for drawing: drops vertices that no triangle uses. The order of the remaining
    // vertices and of the triangles is kept, so a mesh whose every vertex is used is left as it is.
    void Optimize();

private:
    // The per-vertex sums of the directions in which u and v grow, over the faces around the vertex.
    struct UvDirections {
        Vec3 along{0, 0, 0};
        Vec3 across{0, 0, 0};
    };

    void AccumulateUvDirections(std::span<UvDirections> sums) const;
    void FixedPerpendicularTangents(bool hasNormals);
    void CheckTriangles(std::span<const int> triangles, std::size_t vertexCount) const;
    void DropMismatchedAttributes();
    template <class T>
    void CheckAttribute(std::span<const T> values, const char* what) const;

    std::string _name;
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _normals;
    std::vector<Vec2> _uv;
    std::vector<Vec4> _tangents;
    std::vector<int> _triangles;
    Kiln::Bounds _bounds;
};

} // namespace Kiln
