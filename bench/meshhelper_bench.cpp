// MeshHelper for a 1,000-point stroke: a wavy line laid at finger spacing (points 8 pixels apart, scaled
// by WidthMultiply 0.05 as a draw canvas would), built into 1,000 boxes with their bridges, then
// optimised with normals, bounds and tangents. Also a stroke of diagonal steps, whose bridges are the
// larger kind. Reports the time per stroke and the vertices and indices built. A third case times only the
// mesh's own finishing work on the same buffers (set, optimise, normals, bounds, tangents), the share of
// a stroke that belongs to the render model rather than to the builder.
//
// Every stroke is a new mesh of its own (about 560 KB for 1,000 points: positions, normals, tangents and
// indices), and each pass drops the one before; "meshBytes" reports the size. Like the game's programs, the
// benchmark keeps freed memory in the process (ProcessMemory), so a pass reuses the memory of the one before
// rather than paying for fresh pages from the system.
#include "Quillbeam/Helpers/MeshHelper.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <span>
#include <vector>

namespace {

constexpr int Points = 1000;

std::vector<Kiln::Vec3> Wave() {
    std::vector<Kiln::Vec3> points;
    for (int i = 0; i < Points; ++i) {
        const float x = static_cast<float>(i) * 8.0f;
        points.emplace_back(x, 200.0f * std::sin(x / 300.0f), -1.0f);
    }
    return points;
}

std::vector<Kiln::Vec3> Staircase() {
    std::vector<Kiln::Vec3> points;
    points.reserve(Points);
    for (int i = 0; i < Points; ++i) {
        points.emplace_back(static_cast<float>(i) * 30.0f, static_cast<float>(i % 20) * 30.0f, -1.0f);
    }
    return points;
}

void Build(benchmark::State& state, const std::vector<Kiln::Vec3>& points) {
    const Quillbeam::Helpers::PointsToMeshOptions options{points.front(), 0.05f, 1};
    std::size_t indices = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto result = Quillbeam::Helpers::MeshHelper::PointsToMesh(points, options);
        const Kiln::Mesh& mesh = *result.Mesh;
        indices = mesh.Triangles().size();
        bytes = mesh.Vertices().size() * sizeof(Kiln::Vec3) + mesh.Normals().size() * sizeof(Kiln::Vec3) +
                mesh.Tangents().size() * sizeof(Kiln::Vec4) + indices * sizeof(int);
        benchmark::DoNotOptimize(result.Mesh.get());
    }
    state.counters["points"] = Points;
    state.counters["indices"] = static_cast<double>(indices);
    state.counters["meshBytes"] = static_cast<double>(bytes);
}

void BM_PointsToMeshWave(benchmark::State& state) {
    Build(state, Wave());
}
BENCHMARK(BM_PointsToMeshWave)->Unit(benchmark::kMicrosecond);

void BM_PointsToMeshDiagonalSteps(benchmark::State& state) {
    Build(state, Staircase());
}
BENCHMARK(BM_PointsToMeshDiagonalSteps)->Unit(benchmark::kMicrosecond);

// The render model's part of a stroke: the wave's buffers handed to a new mesh and finished as the builder
// finishes them.
void BM_MeshFinishOfAWave(benchmark::State& state) {
    const auto built = Quillbeam::Helpers::MeshHelper::PointsToMesh(Wave());
    const std::vector<Kiln::Vec3> vertices = built.Mesh->Vertices();
    const std::vector<int> indices = built.Mesh->Triangles();
    for (auto _ : state) {
        Kiln::Mesh mesh("Result Mesh");
        mesh.SetVertices(std::span<const Kiln::Vec3>(vertices));
        mesh.SetTriangles(std::span<const int>(indices));
        mesh.Optimize();
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();
        mesh.RecalculateTangents();
        benchmark::DoNotOptimize(mesh.Tangents().data());
    }
}
BENCHMARK(BM_MeshFinishOfAWave)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
