// One soft-body physics step for a 2,000-vertex mesh (a 40 x 50 grid): the undeformed positions copied,
// every spring point shaken and drawn by its height weight, and the mesh's positions rewritten. The
// object sways from side to side, so every point keeps moving; a second case measures a resting block,
// whose points sit on their targets. Reports the time per step and the heap allocations per step.
#include "Quillbeam/Gameplay/SoftBody.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "scene/World.hpp"
#include "support/ReplacedAllocator.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Columns = 40;
constexpr int Rows = 50; // 2,000 vertices

std::shared_ptr<Kiln::Mesh> Grid() {
    auto mesh = std::make_shared<Kiln::Mesh>("Grid");
    std::vector<Kiln::Vec3> vertices;
    std::vector<int> triangles;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            vertices.emplace_back(column * 0.05f - 1.0f, row * 0.05f, std::sin(column * 0.3f) * 0.1f);
            if (row > 0 && column > 0) {
                const int here = row * Columns + column;
                const int below = here - Columns;
                triangles.insert(triangles.end(), {below - 1, here - 1, here, below - 1, here, below});
            }
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

struct JellyScene {
    JellyScene() {
        Kiln::SceneObject& object = world.CreateObject("Jelly");
        object.AddComponent<Kiln::MeshFilter>().SetSharedMesh(Grid());
        object.AddComponent<Kiln::MeshRenderer>();
        body = &object.AddComponent<Quillbeam::Gameplay::SoftBody>();
        world.RunFirstFrameSteps();
    }

    Kiln::World world{1};
    Quillbeam::Gameplay::SoftBody* body = nullptr;
};

void Report(benchmark::State& state, long long allocationsBefore) {
    const auto steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] =
        static_cast<double>(KilnTests::AllocationsSoFar() - allocationsBefore) / steps;
    state.counters["vertices"] = Rows * Columns;
}

void BM_SoftBodyStepSwaying(benchmark::State& state) {
    JellyScene scene;
    Kiln::Transform& transform = scene.body->Transform();
    int step = 0;
    for (int warmup = 0; warmup < 50; ++warmup) {
        scene.world.RunPhysicsStep();
    }
    const long long before = KilnTests::AllocationsSoFar();
    for (auto _ : state) {
        transform.SetPosition({std::sin(static_cast<float>(step++) * 0.2f), 0, 0});
        scene.world.RunPhysicsStep();
        benchmark::DoNotOptimize(scene.body->CloneMesh()->Vertices().data());
    }
    Report(state, before);
}
BENCHMARK(BM_SoftBodyStepSwaying);

void BM_SoftBodyStepResting(benchmark::State& state) {
    JellyScene scene;
    const long long before = KilnTests::AllocationsSoFar();
    for (auto _ : state) {
        scene.world.RunPhysicsStep();
        benchmark::DoNotOptimize(scene.body->CloneMesh()->Vertices().data());
    }
    Report(state, before);
}
BENCHMARK(BM_SoftBodyStepResting);

} // namespace

BENCHMARK_MAIN();
