// The collision form of a mesh: its triangles in the mesh's own space, ordered along a bounding volume
// hierarchy so that a query visits only the triangles near a box.
//
// Built once from a mesh (Build) and then only read. The hierarchy is a flat array of nodes in depth-first
// order: an inner node's first child follows it, its second child is named by index. Each split halves the
// node's triangles at the median of their centres along the widest spread of those centres, so the tree
// is balanced and its depth stays below 32 for any mesh that fits in memory; a query walks it with a
// fixed stack and allocates nothing. Triangles of zero area are dropped: they bound nothing, and their
// edges belong to the triangles around them.
#pragma once

#include "core/Bounds.hpp"
#include "core/Types.hpp"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Kiln {

class TriangleMesh {
public:
    // Corners by vertex index, three indices per triangle (as a mesh holds them). Replaces what was built.
    void Build(std::span<const Vec3> vertices, std::span<const int> triangles);

    bool Empty() const { return _sourceIndex.empty(); }
    std::size_t TriangleCount() const { return _sourceIndex.size(); }
    // The box around every kept triangle; a zero box at the origin when there is none.
    Kiln::Bounds Bounds() const;

    // Calls visit(source, a, b, c) for every triangle whose box meets `box` (touching counts), where
    // `source` is the triangle's number in the mesh's triangle list and a, b, c its corners.
    template <class Visit>
    void ForEachNear(const Kiln::Bounds& box, Visit&& visit) const;
    // The same over every triangle, in hierarchy order: what a query must agree with.
    template <class Visit>
    void ForEach(Visit&& visit) const;

private:
    struct Node {
        Vec3 min;
        std::uint32_t secondOrFirst; // inner: the second child's index; leaf: its first triangle
        Vec3 max;
        std::uint32_t count; // leaf: its triangles (at least one); inner: 0
    };
    struct Pending {
        Vec3 min;
        Vec3 max;
        Vec3 centre;
        std::uint32_t kept; // its place among the kept triangles while building
    };
    static constexpr std::uint32_t LeafSize = 4;
    static constexpr std::size_t MaxDepth = 64;

    void BuildNode(std::span<Pending> pending, std::uint32_t first);
    static bool Meet(const Vec3& lowA, const Vec3& highA, const Vec3& lowB, const Vec3& highB) {
        return lowA.x <= highB.x && highA.x >= lowB.x && lowA.y <= highB.y && highA.y >= lowB.y &&
               lowA.z <= highB.z && highA.z >= lowB.z;
    }

    std::vector<Node> _nodes;
    std::vector<std::array<Vec3, 3>> _corners; // per triangle, in hierarchy order
    std::vector<std::uint32_t> _sourceIndex;   // per triangle, its number in the mesh
};

template <class Visit>
void TriangleMesh::ForEachNear(const Kiln::Bounds& box, Visit&& visit) const {
    if (_nodes.empty()) {
        return;
    }
    const Vec3 min = box.Min();
    const Vec3 max = box.Max();
    std::array<std::uint32_t, MaxDepth> stack;
    std::size_t size = 0;
    stack[size++] = 0;
    while (size > 0) {
        std::uint32_t at = stack[--size];
        while (Meet(_nodes[at].min, _nodes[at].max, min, max)) {
            const Node& node = _nodes[at];
            if (node.count > 0) {
                for (std::uint32_t i = node.secondOrFirst; i < node.secondOrFirst + node.count; ++i) {
                    const std::array<Vec3, 3>& c = _corners[i];
                    const Vec3 low = glm::min(c[0], glm::min(c[1], c[2]));
                    const Vec3 high = glm::max(c[0], glm::max(c[1], c[2]));
                    if (Meet(low, high, min, max)) {
                        visit(_sourceIndex[i], c[0], c[1], c[2]);
                    }
                }
                break;
            }
            stack[size++] = node.secondOrFirst;
            ++at;
        }
    }
}

template <class Visit>
void TriangleMesh::ForEach(Visit&& visit) const {
    for (std::size_t i = 0; i < _corners.size(); ++i) {
        visit(_sourceIndex[i], _corners[i][0], _corners[i][1], _corners[i][2]);
    }
}

} // namespace Kiln
