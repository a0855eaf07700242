// Turns an ordered list of points (a line drawn with a finger) into a solid stroke mesh: every used
// point becomes a unit box, and every two consecutive boxes are joined by a bridge whose shape follows
// the step between them. The stroke lies in the XY plane with a depth of one unit (z from -0.5 to
// +0.5); the points' own z never moves a vertex.
//
// Layout, in the order handed to the mesh: box b owns vertices 8b to 8b + 7, corner k at
// (x -/+ 0.5 by bit 4, y -/+ 0.5 by bit 1, z -/+ 0.5 by bit 2); its 36 indices follow, then the bridge
// to the box before it:
//   - the step's |dy| < 1: a horizontal tube (24 indices), to the right when dx > 0, else to the left;
//   - otherwise |dx| < 1: a vertical tube (24 indices), up when dy > 0, else down;
//   - otherwise a diagonal band (36 indices): two side walls and a six-cornered cap on each face.
// Every comparison with 0 is strict. Every triangle (a, b, c) has (b - a) x (c - a) pointing out of its
// solid. A range of n used points gives 8n vertices.
//
// The operations hold no state: each call builds a new mesh, which the caller owns. The input is never
// changed. An empty range (or list) gives a mesh with no vertices and no points.
#pragma once

#include "Quillbeam/Helpers/PointsToMeshOptions.hpp"
#include "Quillbeam/Helpers/PointsToMeshResult.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace Quillbeam::Helpers {

class MeshHelper {
public:
    static constexpr std::string_view ResultMeshName = "Result Mesh";

    MeshHelper() = delete;

    // Over all points, with the first point as the pivot, WidthMultiply 1 and SkipStep 1.
    static PointsToMeshResult PointsToMesh(std::span<const Kiln::Vec3> points);
    // Over all points (indices 0 to count - 1).
    static PointsToMeshResult PointsToMesh(std::span<const Kiln::Vec3> points,
                                           const PointsToMeshOptions& options);
    // Over the points from fromIdx to toIdx, both included, clamped to the list.
    static PointsToMeshResult PointsToMesh(std::span<const Kiln::Vec3> points, std::int32_t fromIdx,
                                           std::int32_t toIdx, const PointsToMeshOptions& options);
};

} // namespace Quillbeam::Helpers
