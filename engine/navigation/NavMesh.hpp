// The navigation mesh: the walkable ground of a scene as triangles, each in one area, with the links
// between neighbouring triangles and a spatial grid, all built once. It answers two questions and no
// more (the game's controllers need nothing else; there is no path planner):
//
//   FindNearestPoint  the closest point of the walkable triangles of some areas to a centre, within a
//                     distance. The grid keeps it to the triangles near the centre.
//   MoveAlongSurface  where a point on the mesh ends up when it moves by a step over the ground: it
//                     walks from triangle to neighbour, slides along the mesh's boundary where it meets
//                     it, and never crosses it. Heights follow the triangles' planes.
//
// Invariants (Build refuses anything else with a ContentError naming the source): at least one
// triangle; every corner finite; every triangle with area seen from above (more than MinGroundArea);
// every area in [0, NavAreas::MaxAreas). Corners at exactly the same position are one vertex, so
// triangles that share two corners are neighbours, whatever their source (render meshes repeat corners
// per face). The mesh is immutable once built; a changed scene builds a new one.
#pragma once

#include "core/Types.hpp"
#include "navigation/NavAreas.hpp"
#include "navigation/NavMeshGrid.hpp"
#include "navigation/NavMeshHit.hpp"
#include "navigation/NavMeshLocation.hpp"
#include "navigation/NavTriangle.hpp"
#include "navigation/WalkableTriangles.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Kiln {

class NavMesh {
public:
    static constexpr float MinGroundArea = 1e-7f; // square units
    static constexpr int MaxWalkSteps = 64;       // triangle crossings and slides in one move

    NavMesh() = default; // empty: every query finds nothing

    // `source` names the data in error messages ("Navigation/Road.json", "surface Track").
    static NavMesh Build(const WalkableTriangles& input, std::string_view source);

    const std::string& Source() const { return _source; }
    bool Empty() const { return _triangles.empty(); }
    int TriangleCount() const { return static_cast<int>(_triangles.size()); }
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<NavTriangle>& Triangles() const { return _triangles; }
    const NavTriangle& Triangle(int index) const { return _triangles.at(static_cast<std::size_t>(index)); }
    const NavMeshGrid& Grid() const { return _grid; }

    // The closest point to `centre` on the triangles of the areas in `areaMask`, no farther than
    // `maxDistance` (inclusive). A negative or NaN distance, a centre that is not finite, or an empty
    // mesh finds nothing.
    NavMeshHit FindNearestPoint(const Vec3& centre, float maxDistance, int areaMask) const;

    // Moves `from` by `step` over the ground (x, z), staying on the triangles of `areaMask`: the part of
    // the step that would cross the boundary (or into another area) is dropped and the rest slides
    // along the boundary edge. The result always lies on a triangle of the mesh.
    NavMeshLocation MoveAlongSurface(const NavMeshLocation& from, Vec2 step, int areaMask) const;

    // The point of a triangle closest to a ground point, over the ground.
    Vec2 ClosestGroundPoint(int triangle, Vec2 ground) const;

private:
    friend class NavMeshBuilder;

    std::string _source;
    std::vector<Vec3> _vertices;
    std::vector<NavTriangle> _triangles;
    NavMeshGrid _grid;
};

} // namespace Kiln
