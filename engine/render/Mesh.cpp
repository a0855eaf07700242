#include "render/Mesh.hpp"

#include "render/FourVectors.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Kiln {
namespace {

constexpr float TinyLengthSquared = 1e-20f;

int HighestIndex(const std::vector<int>& triangles) {
    return triangles.empty() ? -1 : *std::max_element(triangles.begin(), triangles.end());
}

// True when every index lies in [0, vertexCount). One branch-free pass (a negative index turns into an
// unsigned one above every limit), so that large index lists are checked at memory speed; the slow search for
// the offending index runs only when there is one.
bool AllIndicesBelow(std::span<const int> indices, std::size_t vertexCount) {
    const auto limit = static_cast<std::uint32_t>(std::min<std::size_t>(vertexCount, INT32_MAX));
    std::uint32_t outside = 0;
    for (const int index : indices) {
        outside |= static_cast<std::uint32_t>(static_cast<std::uint32_t>(index) >= limit);
    }
    return outside == 0;
}

Lanes ToLanes(const Vec3& v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}

Vec3 ToVec3(const Lanes& v) {
    return {v[0], v[1], v[2]};
}

// (a.y b.z - a.z b.y, a.z b.x - a.x b.z, a.x b.y - a.y b.x), the cross product's usual formula: the
// products are taken in rotated order, then rotated back, which needs one shuffle fewer than rotating both
// factors. Each lane is glm's expression for that component.
Lanes Cross(const Lanes& a, const Lanes& b) {
    const Lanes rotated =
        a * __builtin_shufflevector(b, b, 1, 2, 0, 3) - __builtin_shufflevector(a, a, 1, 2, 0, 3) * b;
    return __builtin_shufflevector(rotated, rotated, 1, 2, 0, 3);
}

// Runs `step` over the vectors of `in` four at a time and stores what it gives in `out` (with `extra`, a
// w for four-float results); the last n % 4 go through one group padded with zeros.
template <class In, class Out, class Step, class... Extra>
void FourAtATime(const In* in, Out* out, std::size_t n, Step step, Extra... extra) {
    const std::size_t whole = n - n % 4;
    for (std::size_t k = 0; k < whole; k += 4) {
        step(FourVectors::Load(in + k)).Store(out + k, extra...);
    }
    if (whole == n) {
        return;
    }
    In padded[4] = {};
    std::copy(in + whole, in + n, padded);
    Out results[4];
    step(FourVectors::Load(padded)).Store(results, extra...);
    std::copy(results, results + (n - whole), out + whole);
}

// A unit vector perpendicular to n (any unit vector when n is zero), always the same for the same n.
Vec3 AnyPerpendicular(const Vec3& n) {
    Vec3 one[4] = {n, {}, {}, {}};
    FourVectors::Load(one).AnyPerpendicular().Store(one);
    return one[0];
}

// Lane by lane, b where b < a and a otherwise (so a NaN in b is passed over): glm::min(a, b). The same
// with > is glm::max.
Lanes Lower(const Lanes& a, const Lanes& b) {
    return b < a ? b : a;
}

Lanes Higher(const Lanes& a, const Lanes& b) {
    return b > a ? b : a;
}

// Working lists for the per-vertex passes, kept between calls so that recalculating a mesh again takes no
// memory from the system: the positions in lanes and the per-vertex sums, zeroed.
struct LaneScratch {
    std::vector<Lanes> positions;
    std::vector<Lanes> sums;
};

LaneScratch& ScratchFor(std::span<const Vec3> positions) {
    thread_local LaneScratch scratch;
    scratch.positions.resize(positions.size());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        scratch.positions[k] = ToLanes(positions[k]);
    }
    scratch.sums.assign(positions.size(), Lanes{0, 0, 0, 0});
    return scratch;
}

struct Corners {
    Vec3 low, high;
};

// The lowest and highest corner around a non-empty list. The running corners stay local to the loop (in
// registers), as they could not while their addresses were handed on.
Corners SmallestBox(std::span<const Vec3> points) {
    Lanes low = ToLanes(points.front());
    Lanes high = low;
    for (const Vec3& v : points) {
        const Lanes point = ToLanes(v);
        low = Lower(low, point);
        high = Higher(high, point);
    }
    return {ToVec3(low), ToVec3(high)};
}

} // namespace

void Mesh::CheckTriangles(std::span<const int> triangles, std::size_t vertexCount) const {
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("mesh \"" + _name + "\": " + std::to_string(triangles.size()) +
                                    " triangle indices is not a multiple of three");
    }
    if (AllIndicesBelow(triangles, vertexCount)) {
        return;
    }
    for (const int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            throw std::invalid_argument("mesh \"" + _name + "\": triangle index " + std::to_string(index) +
                                        " outside the " + std::to_string(vertexCount) + " vertices");
        }
    }
}

template <class T>
void Mesh::CheckAttribute(std::span<const T> values, const char* what) const {
    if (!values.empty() && values.size() != _vertices.size()) {
        throw std::invalid_argument("mesh \"" + _name + "\": " + std::to_string(values.size()) + " " + what +
                                    " for " + std::to_string(_vertices.size()) + " vertices");
    }
}

void Mesh::DropMismatchedAttributes() {
    const std::size_t n = _vertices.size();
    if (_normals.size() != n) {
        _normals.clear();
    }
    if (_uv.size() != n) {
        _uv.clear();
    }
    if (_tangents.size() != n) {
        _tangents.clear();
    }
}

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    if (HighestIndex(_triangles) >= static_cast<int>(vertices.size())) {
        throw std::invalid_argument("mesh \"" + _name + "\": the triangles use more than the " +
                                    std::to_string(vertices.size()) +
                                    " new vertices; set the triangles first");
    }
    _vertices.assign(vertices.begin(), vertices.end());
    DropMismatchedAttributes();
}

void Mesh::SetVertices(std::vector<Vec3>&& vertices) {
    if (HighestIndex(_triangles) >= static_cast<int>(vertices.size())) {
        SetVertices(std::span<const Vec3>(vertices)); // throws with the message
    }
    _vertices = std::move(vertices);
    DropMismatchedAttributes();
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    CheckAttribute(normals, "normals");
    _normals.assign(normals.begin(), normals.end());
}

void Mesh::SetUv(std::span<const Vec2> uv) {
    CheckAttribute(uv, "uv");
    _uv.assign(uv.begin(), uv.end());
}

void Mesh::SetTangents(std::span<const Vec4> tangents) {
    CheckAttribute(tangents, "tangents");
    _tangents.assign(tangents.begin(), tangents.end());
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    CheckTriangles(triangles, _vertices.size());
    _triangles.assign(triangles.begin(), triangles.end());
}

void Mesh::SetTriangles(std::vector<int>&& triangles) {
    CheckTriangles(triangles, _vertices.size());
    _triangles = std::move(triangles);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _tangents.clear();
    _triangles.clear();
    _bounds = {};
}

void Mesh::RecalculateNormals() {
    const std::size_t n = _vertices.size();
    LaneScratch& scratch = ScratchFor(_vertices);
    const Lanes* position = scratch.positions.data();
    const int* corners = _triangles.data();
    Lanes* sum = scratch.sums.data();
    const std::size_t indexCount = _triangles.size(); // a multiple of three
    for (std::size_t t = 0; t < indexCount; t += 3) {
        const int a = corners[t], b = corners[t + 1], c = corners[t + 2];
        // The unnormalised cross product is twice the area, so larger faces weigh more.
        const Lanes face = Cross(position[b] - position[a], position[c] - position[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    _normals.resize(n);
    FourAtATime(sum, _normals.data(), n,
                [](const FourVectors& v) { return v.NormalizedOrZero(TinyLengthSquared); });
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    const Corners box = SmallestBox(_vertices);
    _bounds = Kiln::Bounds::FromMinMax(box.low, box.high);
}

void Mesh::RecalculateTangents() {
    const std::size_t n = _vertices.size();
    const bool hasNormals = _normals.size() == n;
    if (_uv.size() != n) {
        // No uv, no direction: every tangent is the fixed perpendicular, on the positive side.
        FixedPerpendicularTangents(hasNormals);
        return;
    }
    // Filled in order rather than cleared first, so the list is written once.
    _tangents.clear();
    _tangents.reserve(n);
    std::vector<UvDirections> sums(n);
    AccumulateUvDirections(sums);
    for (std::size_t k = 0; k < n; ++k) {
        const Vec3 normal = hasNormals ? _normals[k] : Vec3{0, 0, 0};
        Vec3 tangent = sums[k].along - normal * glm::dot(normal, sums[k].along);
        tangent = glm::dot(tangent, tangent) > TinyLengthSquared ? glm::normalize(tangent)
                                                                 : AnyPerpendicular(normal);
        const float side = glm::dot(glm::cross(normal, tangent), sums[k].across) < 0 ? -1.0f : 1.0f;
        _tangents.emplace_back(tangent, side);
    }
}

void Mesh::FixedPerpendicularTangents(bool hasNormals) {
    const std::size_t n = _vertices.size();
    _tangents.resize(n);
    if (!hasNormals) {
        std::fill(_tangents.begin(), _tangents.end(), Vec4(AnyPerpendicular(Vec3{0, 0, 0}), 1.0f));
        return;
    }
    FourAtATime(
        _normals.data(), _tangents.data(), n, [](const FourVectors& v) { return v.AnyPerpendicular(); },
        1.0f);
}

void Mesh::AccumulateUvDirections(std::span<UvDirections> sums) const {
    for (std::size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const int i[3] = {_triangles[t], _triangles[t + 1], _triangles[t + 2]};
        const Vec3 e1 = _vertices[i[1]] - _vertices[i[0]];
        const Vec3 e2 = _vertices[i[2]] - _vertices[i[0]];
        const Vec2 d1 = _uv[i[1]] - _uv[i[0]];
        const Vec2 d2 = _uv[i[2]] - _uv[i[0]];
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-12f) {
            continue; // the uv of this face give no direction
        }
        const Vec3 u = (e1 * d2.y - e2 * d1.y) / det;
        const Vec3 v = (e2 * d1.x - e1 * d2.x) / det;
        for (const int k : i) {
            sums[static_cast<std::size_t>(k)].along += u;
            sums[static_cast<std::size_t>(k)].across += v;
        }
    }
}

void Mesh::Optimize() {
    const std::size_t n = _vertices.size();
    std::vector<unsigned char> used(n, 0);
    // A triangle at a time: three marks per step, for a loop that is mostly the marks themselves.
    unsigned char* mark = used.data();
    const int* corners = _triangles.data();
    for (std::size_t t = 0; t < _triangles.size(); t += 3) {
        mark[corners[t]] = 1;
        mark[corners[t + 1]] = 1;
        mark[corners[t + 2]] = 1;
    }
    const auto usedCount = static_cast<std::size_t>(std::count(used.begin(), used.end(), 1));
    if (usedCount == n) {
        return; // the common case: nothing to drop, nothing to renumber
    }
    std::vector<int> remap(n, -1);
    int next = 0;
    for (std::size_t k = 0; k < n; ++k) {
        remap[k] = used[k] ? next++ : -1;
    }
    const auto compact = [&](auto& values) {
        if (values.size() != n) {
            return;
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (remap[k] >= 0) {
                values[static_cast<std::size_t>(remap[k])] = values[k];
            }
        }
        values.resize(usedCount);
    };
    compact(_normals);
    compact(_uv);
    compact(_tangents);
    compact(_vertices);
    for (int& index : _triangles) {
        index = remap[static_cast<std::size_t>(index)];
    }
}

} // namespace Kiln
