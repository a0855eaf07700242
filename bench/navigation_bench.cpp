// Navigation cost on a mesh of 20,000 triangles (a 100 x 100 floor of uneven height with holes):
// 10,000 nearest-point queries per iteration from centres scattered over and around the mesh, and one
// frame of 200 agents walking (the NavigationSystem's per-frame step). Reports the time per query and per
// agent frame, and the heap allocations of the steady-state agent frame.
#include "support/ReplacedAllocator.hpp"

#include "core/Random.hpp"
#include "navigation/NavMeshAgent.hpp"
#include "navigation/NavMeshSource.hpp"
#include "navigation/NavigationSystem.hpp"
#include "scene/World.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Cells = 100; // per side: 2 x 100 x 100 = 20,000 triangles
constexpr float CellSize = 1.0f;
constexpr int Queries = 10000;
constexpr int Agents = 200;

// Two kinds of hole: patches one cell wide and four long, repeating every 17 cells in x and 13 in
// z (x = 5, 22, 39 and so on, z = 0 to 3, 13 to 16 and so on), and one slit covering x 41 to 43
// and z 21 to 69, which agents have to meet along a long edge.
bool Hole(int x, int z) {
    return (x % 17 == 5 && z % 13 < 4) || (x > 40 && x < 44 && z > 20 && z < 70);
}

Kiln::WalkableTriangles Floor() {
    Kiln::WalkableTriangles t;
    for (int z = 0; z <= Cells; ++z) {
        for (int x = 0; x <= Cells; ++x) {
            t.vertices.emplace_back(x * CellSize, 0.4f * std::sin(x * 0.3f) * std::cos(z * 0.2f),
                                    z * CellSize);
        }
    }
    // A row holds Cells + 1 vertices, one more than it has cells, so corner(0, 1) is 101 and not
    // 100.
    const auto corner = [](int x, int z) { return z * (Cells + 1) + x; };
    for (int z = 0; z < Cells; ++z) {
        for (int x = 0; x < Cells; ++x) {
            // Holes are triangles of area 1, which the queries and agents mask out.
            const bool hole = Hole(x, z);
            // Both triangles share the diagonal from (x, z) to (x + 1, z + 1) and are wound so
            // that their normals point up, towards positive y.
            t.indices.insert(t.indices.end(), {corner(x, z), corner(x + 1, z + 1), corner(x + 1, z)});
            t.indices.insert(t.indices.end(), {corner(x, z), corner(x, z + 1), corner(x + 1, z + 1)});
            // One area per triangle, so two per cell, in the same order as the indices above.
            t.areas.insert(t.areas.end(), {hole ? 1 : 0, hole ? 1 : 0});
        }
    }
    return t;
}

// Built on the first call and kept until the program ends, so the build stays out of the timed
// loop and the reference stays valid.
const Kiln::NavMesh& Mesh() {
    static const Kiln::NavMesh mesh = Kiln::NavMesh::Build(Floor(), "bench floor");
    return mesh;
}

void NearestPoint(benchmark::State& state) {
    const Kiln::NavMesh& mesh = Mesh();
    Kiln::Random random{5};
    std::vector<Kiln::Vec3> centres;
    centres.reserve(Queries);
    for (int i = 0; i < Queries; ++i) {
        // The centres reach 5 units past each side and well above and below the floor, whose
        // height stays within 0.4 of zero.
        centres.emplace_back(random.Range(-5.0f, Cells + 5.0f), random.Range(-2.0f, 3.0f),
                             random.Range(-5.0f, Cells + 5.0f));
    }
    int found = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter tells how many of one pass's 10,000 queries found a
        // point, however many passes run.
        found = 0;
        for (const Kiln::Vec3& centre : centres) {
            // The last argument is the area mask: 1 has only bit 0 set, which admits area 0 and
            // leaves out the holes.
            const Kiln::NavMeshHit hit = mesh.FindNearestPoint(centre, 20, 1);
            found += hit.found;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["triangles"] = mesh.TriangleCount();
    state.counters["found"] = found;
    // The inverted rate gives seconds per query: a pass of 10 ms shows as 1 microsecond.
    state.counters["per_query"] = benchmark::Counter(Queries, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(NearestPoint)->Unit(benchmark::kMicrosecond);

void AgentsFrame(benchmark::State& state) {
    Kiln::World world{9};
    Kiln::NavigationSystem navigation{world};
    Kiln::SceneObject& floor = world.CreateObject("Floor");
    // Kept inactive until the source has its triangles, so that it never becomes active with an
    // empty navMesh.
    floor.SetActive(false);
    floor.AddComponent<Kiln::NavMeshSource>().navMesh = std::make_shared<Kiln::WalkableTriangles>(Floor());
    floor.SetActive(true);
    Kiln::Random random{11};
    for (int i = 0; i < Agents; ++i) {
        Kiln::SceneObject& object = world.CreateObject("Agent");
        object.Transform().SetPosition(
            {random.Range(1.0f, Cells - 1.0f), 0, random.Range(1.0f, Cells - 1.0f)});
        auto& agent = object.AddComponent<Kiln::NavMeshAgent>();
        agent.areaMask = 1;
        agent.baseOffset = 0.5f;
        const float heading = random.Range(0.0f, 6.2831853f);
        // Sine and cosine of one heading give each agent the same speed of 4 units per second,
        // about 0.067 units a frame.
        agent.SetVelocity({std::sin(heading) * 4, 0, std::cos(heading) * 4});
    }
    constexpr float dt = 1.0f / 60.0f;
    navigation.Update(dt); // placement
    long long frames = 0;
    // Read after the placement update, so that the setup's allocations stay out of the
    // steady-state figure.
    const long long before = KilnTests::AllocationsSoFar();
    for (auto _ : state) {
        navigation.Update(dt);
        ++frames;
    }
    state.counters["agents"] = navigation.AgentCount();
    state.counters["allocs_per_frame"] = static_cast<double>(KilnTests::AllocationsSoFar() - before) /
                                         static_cast<double>(std::max(frames, 1LL));
}
BENCHMARK(AgentsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
