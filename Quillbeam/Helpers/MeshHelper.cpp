/*
 * Converts a range of points into box corners and triangle indices, then hands both to a new mesh.
 * The shorter overloads of PointsToMesh fill in defaults and lead to the last one, which clamps
 * the range, transforms the points it keeps and makes two passes: the first adds up the index
 * count, the second writes through raw pointers into buffers of exactly that size. Both passes
 * must pick their bridges from the same transformed points, since the writers check no bounds.
 * Bridges add only indices; they reuse the corners of the two boxes they join.
 */
#include "Quillbeam/Helpers/MeshHelper.hpp"

#include "core/Log.hpp"
#include "render/FourVectors.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Quillbeam::Helpers {

namespace {

// A triangle by corner codes: 0 to 7 are corners of the previous box, 8 to 15 those of the current one.
struct Triangle {
    int a, b, c;
};

// A C code is the P code of the same corner plus 8, so adding one base index resolves both boxes.
constexpr int P0 = 0, P1 = 1, P2 = 2, P3 = 3, P4 = 4, P5 = 5, P6 = 6, P7 = 7;
constexpr int C0 = 8, C1 = 9, C2 = 10, C3 = 11, C4 = 12, C5 = 13, C6 = 14, C7 = 15;

// The faces at x - 0.5, x + 0.5, y + 0.5, z = +0.5, z = -0.5 and y - 0.5, two triangles each.
constexpr std::array<Triangle, 12> BoxTriangles = {{{0, 2, 1},
                                                    {1, 2, 3},
                                                    {4, 5, 6},
                                                    {5, 7, 6},
                                                    {1, 3, 5},
                                                    {5, 3, 7},
                                                    {2, 6, 3},
                                                    {3, 6, 7},
                                                    {4, 0, 5},
                                                    {5, 0, 1},
                                                    {6, 2, 4},
                                                    {2, 0, 4}}};

// Joins the previous box's right face (P4 to P7) to the current one's left face (C0 to C3). The
// rows are, in pairs, the walls at z = -0.5, z = +0.5, top and bottom; the ends need no triangles
// because the boxes have faces there.
constexpr std::array<Triangle, 8> RightBridge = {{{P4, P5, C0},
                                                  {P5, C1, C0},
                                                  {P6, C2, P7},
                                                  {P7, C2, C3},
                                                  {P5, P7, C1},
                                                  {C1, P7, C3},
                                                  {P6, C0, C2},
                                                  {P4, C0, P6}}};
// Previous left face (P0 to P3) to current right face (C4 to C7). The corner order decides which
// way a triangle faces, so swapping two corners of a row turns it round.
constexpr std::array<Triangle, 8> LeftBridge = {{{P0, C4, P1},
                                                 {P1, C4, C5},
                                                 {P2, P3, C6},
                                                 {P3, C7, C6},
                                                 {P1, C5, P3},
                                                 {C5, C7, P3},
                                                 {P2, C6, C4},
                                                 {P0, P2, C4}}};
// Previous top face (the odd P codes) to current bottom face (the even C codes).
constexpr std::array<Triangle, 8> UpBridge = {{{P1, C0, P5},
                                               {P5, C0, C4},
                                               {P3, P7, C2},
                                               {P7, C6, C2},
                                               {P1, P3, C0},
                                               {P3, C2, C0},
                                               {P5, C4, P7},
                                               {P7, C4, C6}}};
// Previous bottom face (the even P codes) to current top face (the odd C codes).
constexpr std::array<Triangle, 8> DownBridge = {{{P0, P4, C1},
                                                 {P4, C5, C1},
                                                 {P2, C3, P6},
                                                 {P6, C3, C7},
                                                 {P0, C1, P2},
                                                 {P2, C1, C3},
                                                 {P4, P6, C5},
                                                 {P6, C7, C5}}};
// The first eight rows are the two caps, the last four the two walls. A cap leaves out the corners
// that lie farthest apart: at z = -0.5 its outline runs P1, C1, C0, C4, P4, P5, without P0 and C5.
constexpr std::array<Triangle, 12> UpRightBridge = {{{P3, C2, C3},
                                                     {P6, C6, C2},
                                                     {P3, P7, C2},
                                                     {P6, C2, P7},
                                                     {P1, C1, C0},
                                                     {P4, C0, C4},
                                                     {P1, C0, P5},
                                                     {P4, P5, C0},
                                                     {P1, P3, C1},
                                                     {C1, P3, C3},
                                                     {P4, C4, P6},
                                                     {P6, C4, C6}}};
// The caps leave out P4 and C1 at z = -0.5, and P6 and C3 at z = +0.5. The walls join the lower
// left corners of both boxes and the upper right ones.
constexpr std::array<Triangle, 12> UpLeftBridge = {{{C0, C4, P0},
                                                    {C5, P5, C4},
                                                    {P0, C4, P1},
                                                    {P5, P1, C4},
                                                    {C2, P2, C6},
                                                    {C7, C6, P7},
                                                    {P2, P3, C6},
                                                    {P7, C6, P3},
                                                    {C5, C7, P5},
                                                    {P5, C7, P7},
                                                    {C2, C0, P2},
                                                    {P0, P2, C2}}};
// Same walls as UpLeft, but the caps leave out P1 and C4 at z = -0.5, and P3 and C6 at z = +0.5.
constexpr std::array<Triangle, 12> DownRightBridge = {{{P2, C2, C3},
                                                       {P7, C3, C7},
                                                       {P2, C3, P6},
                                                       {P6, C3, P7},
                                                       {P0, C1, C0},
                                                       {P5, C5, C1},
                                                       {P0, P4, C1},
                                                       {P4, P5, C1},
                                                       {P5, P7, C5},
                                                       {C5, P7, C7},
                                                       {P0, C0, P2},
                                                       {P2, C0, C2}}};
constexpr std::array<Triangle, 12> DownLeftBridge = {{{P2, C6, P6},
                                                      {P2, P3, C3},
                                                      {C6, P2, C7},
                                                      {C3, C7, P2},
                                                      {P0, C1, P1},
                                                      {P0, P4, C4},
                                                      {C1, P0, C5},
                                                      {C4, C5, P0},
                                                      {C3, P3, C1},
                                                      {P3, P1, C1},
                                                      {C4, P4, C6},
                                                      {P6, C6, P4}}};

// The bridge for the step (dx, dy) from the previous box's point to the current one.
enum class Bridge { Right, Left, Up, Down, UpRight, UpLeft, DownRight, DownLeft };

// Tests |dy| first: (3, 0.5) gives Right, (0.5, 2) gives Up and (2, -2) gives DownRight. When both
// parts are under 1, as in (0.2, 0.9), the horizontal case wins, and a repeated point, step (0,
// 0), gives Left because dx > 0 fails.
Bridge BridgeFor(float dx, float dy) {
    if (std::abs(dy) < 1) {
        return dx > 0 ? Bridge::Right : Bridge::Left;
    }
    if (std::abs(dx) < 1) {
        return dy > 0 ? Bridge::Up : Bridge::Down;
    }
    if (dy > 0) {
        return dx > 0 ? Bridge::UpRight : Bridge::UpLeft;
    }
    return dx > 0 ? Bridge::DownRight : Bridge::DownLeft;
}

// The points are already scaled, so WidthMultiply affects the choice: a raw step of (0.5, 0.5) is
// horizontal at factor 1 but becomes (2, 2), a diagonal, at factor 4.
Bridge BridgeBetween(const Kiln::Vec3& previous, const Kiln::Vec3& current) {
    return BridgeFor(current.x - previous.x, current.y - previous.y);
}

// The tubes have four walls, the diagonal bands two walls and two six-cornered caps.
std::size_t IndexCount(Bridge bridge) {
    // Relies on the order of the enum, with the four tubes before the diagonals. A value moved
    // across Down would be given the wrong size, and the writer would no longer match its buffer.
    return bridge <= Bridge::Down ? RightBridge.size() * 3 : UpRightBridge.size() * 3;
}

// The eight corners' offsets from their point, as the 24 floats they are laid out in (x, y, z of corner 0,
// then corner 1, ...): x -/+ 0.5 by bit 4 of the corner code, y by bit 1, z by bit 2.
constexpr std::array<float, 24> CornerOffsets = [] {
    std::array<float, 24> offsets{};
    for (int k = 0; k < 8; ++k) {
        // Corner 6 is 4 + 2, so the bits for x and z are set and the one for y is not: (0.5, -0.5,
        // 0.5) goes to floats 18 to 20.
        offsets[3 * k] = (k & 4) ? 0.5f : -0.5f;
        offsets[3 * k + 1] = (k & 1) ? 0.5f : -0.5f;
        offsets[3 * k + 2] = (k & 2) ? 0.5f : -0.5f;
    }
    return offsets;
}();

// Writes the eight corners of the unit box around point and returns the position after them, sixteen bytes
// at a time. Each corner is (point.x + its x offset, point.y + its y offset, its z offset): the same sums
// as one at a time.
Kiln::Vec3* WriteBox(const Kiln::Vec3& point, Kiln::Vec3* out) {
    // The point's x, y and a zero, repeated over the 24 floats: three patterns of four, twice.
    const Kiln::Lanes patterns[3] = {
        {point.x, point.y, 0.0f, point.x}, {point.y, 0.0f, point.x, point.y}, {0.0f, point.x, point.y, 0.0f}};
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    // Three coordinates in blocks of four come back in step after twelve floats, hence k % 3.
    // Block 4 covers floats 16 to 19, which are y and z of corner 5 and x and y of corner 6:
    // pattern 1.
    for (std::size_t k = 0; k < 6; ++k) {
        Kiln::Lanes offsets;
        std::memcpy(&offsets, &CornerOffsets[4 * k], sizeof offsets);
        const Kiln::Lanes corners = patterns[k % 3] + offsets;
        std::memcpy(bytes + k * sizeof corners, &corners, sizeof corners);
    }
    return out + 8;
}

// Writes the triangles' indices, with `first` the vertex index of corner code 0, and returns the position
// after them, four at a time. The corner codes are read as the flat list of ints they are laid out as.
template <std::size_t N>
int* WriteTriangles(const std::array<Triangle, N>& triangles, int first, int* out) {
    // Blocks of four must end exactly at the table's end: 12 triangles give 36 codes in 9 blocks,
    // 8 give 24 in 6. Otherwise the last block would read past the table and write past the
    // triangles' share of the output.
    static_assert(sizeof(Triangle) == 3 * sizeof(int) && (3 * N) % 4 == 0);
    const Kiln::IntLanes base = {first, first, first, first};
    const auto* codes = reinterpret_cast<const unsigned char*>(triangles.data());
    for (std::size_t k = 0; k < 3 * N; k += 4) {
        Kiln::IntLanes block;
        std::memcpy(&block, codes + k * sizeof(int), sizeof block);
        // With first = 8, the row P4, P5, C0 becomes 12, 13, 16: corners 4 and 5 of box 1 and
        // corner 0 of box 2.
        block += base;
        std::memcpy(out + k, &block, sizeof block);
    }
    return out + 3 * N;
}

int* WriteBridge(Bridge bridge, int first, int* out) {
    switch (bridge) {
    case Bridge::Right:
        return WriteTriangles(RightBridge, first, out);
    case Bridge::Left:
        return WriteTriangles(LeftBridge, first, out);
    case Bridge::Up:
        return WriteTriangles(UpBridge, first, out);
    case Bridge::Down:
        return WriteTriangles(DownBridge, first, out);
    case Bridge::UpRight:
        return WriteTriangles(UpRightBridge, first, out);
    case Bridge::UpLeft:
        return WriteTriangles(UpLeftBridge, first, out);
    case Bridge::DownRight:
        return WriteTriangles(DownRightBridge, first, out);
    case Bridge::DownLeft:
        return WriteTriangles(DownLeftBridge, first, out);
    }
    return out;
}

std::int32_t UsableSkipStep(std::int32_t skipStep) {
    if (skipStep >= 1) {
        return skipStep;
    }
    // Options made without values have a SkipStep of 0 and come through here. A step of 0 would
    // divide by zero when the points are reserved, and the loop over the range would never
    // advance.
    Kiln::Log::Warning(fmt::format("MeshHelper: SkipStep {} is below 1; using 1", skipStep));
    return 1;
}

std::shared_ptr<Kiln::Mesh> FinishMesh(std::vector<Kiln::Vec3>&& vertices, std::vector<int>&& indices) {
    auto mesh = std::make_shared<Kiln::Mesh>(std::string(MeshHelper::ResultMeshName));
    mesh->Clear();
    // The geometry goes in before anything is worked out from it, and both buffers are moved on to
    // spare a copy.
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    mesh->Optimize();
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->RecalculateTangents();
    return mesh;
}

} // namespace

PointsToMeshResult MeshHelper::PointsToMesh(std::span<const Kiln::Vec3> points) {
    // Calling front() on an empty span is undefined, so this case takes a fixed pivot that no
    // point will use.
    if (points.empty()) {
        return PointsToMesh(points, PointsToMeshOptions{{0, 0, 0}, 1.0f, 1});
    }
    // With the first point as pivot the stroke starts at the origin: (5, 2, 0) and (7, 2, 0)
    // become (0, 0, 0) and (2, 0, 0).
    return PointsToMesh(points, PointsToMeshOptions{points.front(), 1.0f, 1});
}

PointsToMeshResult MeshHelper::PointsToMesh(std::span<const Kiln::Vec3> points,
                                            const PointsToMeshOptions& options) {
    // Capped before the cast so that the index fits 32 bits. An empty list gives -1, which the
    // next overload treats as an empty range.
    const auto last = static_cast<std::int32_t>(std::min<std::size_t>(points.size(), INT32_MAX)) - 1;
    return PointsToMesh(points, 0, last, options);
}

PointsToMeshResult MeshHelper::PointsToMesh(std::span<const Kiln::Vec3> points, std::int32_t fromIdx,
                                            std::int32_t toIdx, const PointsToMeshOptions& options) {
    // Held in 64 bits so that i += step cannot overflow, even with an index and a SkipStep near
    // the 32-bit limit.
    const std::int64_t step = UsableSkipStep(options.SkipStep);
    // Ten points with fromIdx -3, toIdx 99 and SkipStep 4 clamp to 0 to 9 and use indices 0, 4 and
    // 8: (9 - 0) / 4 + 1 = 3 points. The end of the range is used only when a step lands on it.
    const std::int64_t start = std::max<std::int64_t>(0, fromIdx);
    const std::int64_t end = std::min<std::int64_t>(toIdx, static_cast<std::int64_t>(points.size()) - 1);

    PointsToMeshResult result;
    if (start <= end) {
        result.Points.reserve(static_cast<std::size_t>((end - start) / step + 1));
    }
    for (std::int64_t i = start; i <= end; i += step) {
        result.Points.push_back((points[static_cast<std::size_t>(i)] - options.PivotPosition) *
                                options.WidthMultiply);
    }
    const std::vector<Kiln::Vec3>& used = result.Points;
    // Sized exactly, so that the mesh keeps no spare room: the bridges' sizes follow from the steps.
    std::size_t indexCount = BoxTriangles.size() * 3 * used.size();
    // Three points joined by one tube and one diagonal need 3 * 36 + 24 + 36 = 168 indices.
    for (std::size_t b = 1; b < used.size(); ++b) {
        indexCount += IndexCount(BridgeBetween(used[b - 1], used[b]));
    }
    std::vector<Kiln::Vec3> vertices(used.size() * 8);
    std::vector<int> indices(indexCount);
    Kiln::Vec3* vertex = vertices.data();
    int* index = indices.data();
    for (std::size_t b = 0; b < used.size(); ++b) {
        const int base = static_cast<int>(b) * 8;
        vertex = WriteBox(used[b], vertex);
        index = WriteTriangles(BoxTriangles, base, index);
        if (b > 0) {
            // Starting at base - 8 puts codes 0 to 7 in box b - 1 and codes 8 to 15 in box b. Box
            // 0 has no box before it and so no bridge.
            index = WriteBridge(BridgeBetween(used[b - 1], used[b]), base - 8, index);
        }
    }
    result.Mesh = FinishMesh(std::move(vertices), std::move(indices));
    return result;
}

} // namespace Quillbeam::Helpers
