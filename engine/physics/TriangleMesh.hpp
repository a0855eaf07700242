// The collision form of a mesh: its triangles in the mesh's own space, ordered along a bounding volume
// hierarchy so that a query visits only the triangles near a box.
//
// Built once from a mesh (Build) and then only read. The hierarchy is a flat array of nodes in depth-first
// order: an inner node's first child follows it, its second child is named by index. Each split halves the
// node's triangles at the median of their centres along the widest spread of those centres, so the tree
// is balanced and its depth stays below 32 for any mesh that fits in memory; a walk keeps a fixed stack
// and allocates nothing. Triangles of zero area are dropped: they bound nothing, and their edges belong
// to the triangles around them. So are triangles with a corner that is not a finite number, which have
// no place to be met and could not be sorted.
//
// The same walk serves a copy of the hierarchy whose boxes were fitted again around the triangles carried
// elsewhere (physics/PlacedMesh.hpp): children always follow their parent, so fitting runs backwards.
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
    using Corners = std::array<Vec3, 3>;
    struct Node {
        Vec3 min;
        std::uint32_t secondOrFirst; // inner: the second child's index; leaf: its first triangle
        Vec3 max;
        std::uint32_t count; // leaf: its triangles (at least one); inner: 0
    };

    // Corners by vertex index, three indices per triangle, each naming a vertex (as a mesh holds and
    // checks them). Replaces what was built.
    void Build(std::span<const Vec3> vertices, std::span<const int> triangles);

    bool Empty() const { return _sources.empty(); }
    std::size_t TriangleCount() const { return _sources.size(); }
    std::span<const Node> Nodes() const { return _nodes; }
    // Per triangle, in hierarchy order: its corners, and its number in the mesh's triangle list.
    std::span<const Corners> Triangles() const { return _corners; }
    std::uint32_t Source(std::uint32_t at) const { return _sources[at]; }
    // The box around every kept triangle; a zero box at the origin when there is none.
    Kiln::Bounds Bounds() const;

    // Calls visit(at) for every triangle (by its place in hierarchy order) whose box meets `box`, touching
    // included: over this mesh's own hierarchy, or over `nodes` and `corners` fitted elsewhere.
    template <class Visit>
    void ForEachNear(const Kiln::Bounds& box, Visit&& visit) const {
        ForEachNear(_nodes, _corners, box, visit);
    }
    template <class Visit>
    static void ForEachNear(std::span<const Node> nodes, std::span<const Corners> corners,
                            const Kiln::Bounds& box, Visit&& visit);
    // Fits `nodes` (a copy of this hierarchy) around `corners` (this mesh's triangles carried elsewhere).
    void Fit(std::span<Node> nodes, std::span<const Corners> corners) const;

private:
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
    std::vector<Corners> _corners;       // per triangle, in hierarchy order
    std::vector<std::uint32_t> _sources; // per triangle, its number in the mesh
};

template <class Visit>
void TriangleMesh::ForEachNear(std::span<const Node> nodes, std::span<const Corners> corners,
                               const Kiln::Bounds& box, Visit&& visit) {
    if (nodes.empty()) {
        return;
    }
    const Vec3 min = box.Min();
    const Vec3 max = box.Max();
    std::array<std::uint32_t, MaxDepth> stack;
    std::size_t size = 0;
    stack[size++] = 0;
    while (size > 0) {
        std::uint32_t at = stack[--size];
        while (Meet(nodes[at].min, nodes[at].max, min, max)) {
            const Node& node = nodes[at];
            if (node.count > 0) {
                for (std::uint32_t i = node.secondOrFirst; i < node.secondOrFirst + node.count; ++i) {
                    const Corners& c = corners[i];
                    if (Meet(glm::min(c[0], glm::min(c[1], c[2])), glm::max(c[0], glm::max(c[1], c[2])), min,
                             max)) {
                        visit(i);
                    }
                }
                break;
            }
            stack[size++] = node.secondOrFirst;
            ++at;
        }
    }
}

} // namespace Kiln
