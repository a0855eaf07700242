/*
 * Turns an indexed triangle list into a flat bounding volume hierarchy, and refits such a
 * hierarchy to moved corners. Build filters the triangles into temporary entries, BuildNode
 * reorders those entries in place while it appends nodes, and Build then writes corners and source
 * numbers in the resulting order. A leaf's range therefore counts places in the reordered arrays,
 * not in the mesh.
 */
#include "physics/TriangleMesh.hpp"

#include "physics/Triangle.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kiln {

namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void TriangleMesh::Build(std::span<const Vec3> vertices, std::span<const int> triangles) {
    _nodes.clear();
    _corners.clear();
    _sources.clear();
    std::vector<Pending> pending;
    std::vector<Corners> corners;       // the kept triangles, in mesh order
    std::vector<std::uint32_t> sources; // their numbers in the mesh
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Corners c = {vertices[static_cast<std::size_t>(triangles[i])],
                           vertices[static_cast<std::size_t>(triangles[i + 1])],
                           vertices[static_cast<std::size_t>(triangles[i + 2])]};
        const bool finite = Finite(c[0]) && Finite(c[1]) && Finite(c[2]);
        if (!finite || !Triangle{c[0], c[1], c[2]}.Normal()) {
            continue;
        }
        const Vec3 min = glm::min(c[0], glm::min(c[1], c[2]));
        const Vec3 max = glm::max(c[0], glm::max(c[1], c[2]));
        pending.push_back({min, max, (min + max) * 0.5f, static_cast<std::uint32_t>(corners.size())});
        corners.push_back(c);
        // i / 3 counts dropped triangles too: if the second of three is dropped, the kept ones
        // have sources 0 and 2 but kept places 0 and 1.
        sources.push_back(static_cast<std::uint32_t>(i / 3));
    }
    // BuildNode on an empty span would append a node with count 0, which readers take for an inner
    // node.
    if (pending.empty()) {
        return;
    }
    // An estimate, not a bound: ten triangles reserve 6 nodes but make 7. BuildNode names its node
    // by index because growth would invalidate a reference.
    _nodes.reserve(2 * (pending.size() / LeafSize + 1));
    BuildNode(pending, 0);
    _corners.reserve(pending.size());
    _sources.reserve(pending.size());
    for (const Pending& entry : pending) {
        _corners.push_back(corners[entry.kept]);
        _sources.push_back(sources[entry.kept]);
    }
}

// Builds the node for `pending`, whose triangles will sit from `first` on, and everything below it.
void TriangleMesh::BuildNode(std::span<Pending> pending, std::uint32_t first) {
    const std::size_t at = _nodes.size();
    Node node{Vec3(std::numeric_limits<float>::max()), 0, Vec3(-std::numeric_limits<float>::max()), 0};
    Vec3 centreMin = node.min, centreMax = node.max;
    for (const Pending& entry : pending) {
        node.min = glm::min(node.min, entry.min);
        node.max = glm::max(node.max, entry.max);
        centreMin = glm::min(centreMin, entry.centre);
        centreMax = glm::max(centreMax, entry.centre);
    }
    _nodes.push_back(node);
    if (pending.size() <= LeafSize) {
        _nodes[at].secondOrFirst = first;
        _nodes[at].count = static_cast<std::uint32_t>(pending.size());
        return;
    }
    const Vec3 spread = centreMax - centreMin;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const std::size_t half = pending.size() / 2;
    // Splitting by count leaves both halves non-empty even when all centres coincide, so the
    // recursion ends.
    std::nth_element(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(half), pending.end(),
                     [axis](const Pending& a, const Pending& b) { return a.centre[axis] < b.centre[axis]; });
    BuildNode(pending.first(half), first);
    // The first subtree is complete, so the next node appended is the second child. Ten triangles
    // split 5 and 5, then each 2 and 3: the first subtree takes nodes 1 to 3 and the root's second
    // child is node 4.
    _nodes[at].secondOrFirst = static_cast<std::uint32_t>(_nodes.size());
    BuildNode(pending.subspan(half), first + static_cast<std::uint32_t>(half));
}

// Only the boxes change; counts and links are read as they stand, so corners must be in hierarchy
// order.
void TriangleMesh::Fit(std::span<Node> nodes, std::span<const Corners> corners) const {
    for (std::size_t at = nodes.size(); at-- > 0;) {
        Node& node = nodes[at];
        if (node.count > 0) {
            node.min = Vec3(std::numeric_limits<float>::max());
            node.max = Vec3(-std::numeric_limits<float>::max());
            for (std::uint32_t i = node.secondOrFirst; i < node.secondOrFirst + node.count; ++i) {
                for (const Vec3& corner : corners[i]) {
                    node.min = glm::min(node.min, corner);
                    node.max = glm::max(node.max, corner);
                }
            }
        } else {
            const Node& first = nodes[at + 1];
            const Node& second = nodes[node.secondOrFirst];
            node.min = glm::min(first.min, second.min);
            node.max = glm::max(first.max, second.max);
        }
    }
}

Kiln::Bounds TriangleMesh::Bounds() const {
    if (_nodes.empty()) {
        return {};
    }
    return Kiln::Bounds::FromMinMax(_nodes[0].min, _nodes[0].max);
}

} // namespace Kiln
