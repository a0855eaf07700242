/*
 * Checks the generated tooth mesh by its geometry: its size, the way its faces turn, and whether
 * its surface is closed.
 */
#include "Varnholt/Tools/ToothMesh.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

TEST(ToothMesh, FillsTheCapsulesBoxWithOutwardFacesAndClosedSurface) {
    const Kiln::Mesh mesh = Varnholt::Tools::ToothMesh::Generate();
    // The list holds vertex indices, three to a face, so more than 300 entries means more than 100
    // faces.
    ASSERT_GT(mesh.Triangles().size(), 300u);
    EXPECT_EQ(mesh.Normals().size(), mesh.Vertices().size());
    const Kiln::Vec3 size = mesh.Bounds().Size();
    EXPECT_NEAR(size.x, 1.04f, 0.06f);
    EXPECT_NEAR(size.y, 2, 0.1f);
    // Every face turns away from the tooth's axis, by the winding rule of our meshes.
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    int inward = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Kiln::Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Kiln::Vec3 centre = (a + b + c) / 3.0f;
        // The cross product follows the winding a, b, c; a negative dot product with the face's
        // centre means that it looks inward.
        const Kiln::Vec3 face = glm::cross(b - a, c - a);
        inward += glm::dot(face, centre - Kiln::Vec3{0, 0, 0}) < 0 ? 1 : 0;
    }
    EXPECT_EQ(inward, 0);
    // Closed: every edge is shared by exactly two faces.
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const int p = t[i + k], q = t[i + (k + 1) % 3];
            // Neighbouring faces may walk a common edge in opposite directions, so the smaller
            // index goes first: 7-4 and 4-7 are counted as one edge.
            ++edges[{std::min(p, q), std::max(p, q)}];
        }
    }
    for (const auto& [edge, count] : edges) {
        ASSERT_EQ(count, 2) << edge.first << "-" << edge.second;
    }
    EXPECT_EQ(Varnholt::Tools::ToothMesh::Shared(), Varnholt::Tools::ToothMesh::Shared());
}

} // namespace
