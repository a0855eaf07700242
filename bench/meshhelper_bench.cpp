// MeshHelper for a 1,000-point stroke: a wavy line laid at finger spacing (points 8 pixels apart, scaled
// by WidthMultiply 0.05 as a draw canvas would), built into 1,000 boxes with their bridges, then
// optimised with normals, bounds and tangents. Also a stroke of diagonal steps, whose bridges are the
// larger kind. Reports the time per stroke and the vertices and indices built.
#include "Quillbeam/Helpers/MeshHelper.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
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
    for (int i = 0; i < Points; ++i) {
        points.emplace_back(static_cast<float>(i) * 30.0f, static_cast<float>(i % 20) * 30.0f, -1.0f);
    }
    return points;
}

void Build(benchmark::State& state, const std::vector<Kiln::Vec3>& points) {
    const Quillbeam::Helpers::PointsToMeshOptions options{points.front(), 0.05f, 1};
    std::size_t indices = 0;
    for (auto _ : state) {
        const auto result = Quillbeam::Helpers::MeshHelper::PointsToMesh(points, options);
        indices = result.Mesh->Triangles().size();
        benchmark::DoNotOptimize(result.Mesh.get());
    }
    state.counters["points"] = Points;
    state.counters["indices"] = static_cast<double>(indices);
}

void BM_PointsToMeshWave(benchmark::State& state) {
    Build(state, Wave());
}
BENCHMARK(BM_PointsToMeshWave)->Unit(benchmark::kMicrosecond);

void BM_PointsToMeshDiagonalSteps(benchmark::State& state) {
    Build(state, Staircase());
}
BENCHMARK(BM_PointsToMeshDiagonalSteps)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
