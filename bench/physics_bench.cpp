// Physics step cost. Trigger detection: 200 moving bodies among 100 trigger volumes laid out along a
// track, stepped as the frame loop does once per fixed step, with every enter and leave delivered. Debris:
// 200 pieces under gravity resting on 20 track pieces. Reports the time per step, the trigger events per
// step and the heap allocations per steady-state step, counted by a global operator new hook.
//
// Mesh contacts: one contact query of a sphere, a capsule or a box against a rolling terrain of 20,000
// triangles (a 100 by 100 grid of quads, turned and moved in the world), each shape sunk a little into
// the surface at one of 1,024 places, so that every query finds a contact among a few triangles. Reports
// the time per query, the allocations per query and the share of queries that met the mesh; and the
// time to build the mesh's hierarchy once.
#include "support/ReplacedAllocator.hpp"

#include "core/Random.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/Contact.hpp"
#include "physics/PhysicsSystem.hpp"
#include "physics/PlacedMesh.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"
#include "physics/TriangleMesh.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr float Step = 1.0f / 50.0f;
constexpr float TrackLength = 500;

std::size_t events = 0;

class EventCounter : public Kiln::Component {
public:
    void OnTriggerEntered(Kiln::Collider&) override { ++events; }
    void OnTriggerLeft(Kiln::Collider&) override { ++events; }
};

struct TriggerScene {
    TriggerScene() {
        // Five lanes of volumes, 25 units apart along the track, like gates and objectives.
        for (int i = 0; i < 100; ++i) {
            Kiln::SceneObject& gate = world.CreateObject("gate");
            gate.Transform().SetPosition({-4.0f + 2.0f * static_cast<float>(i % 5), 1, 25.0f * (i / 5)});
            auto& box = gate.AddComponent<Kiln::BoxCollider>();
            box.isTrigger = true;
            box.size = {2, 2, 3};
            gate.AddComponent<EventCounter>();
        }
        Kiln::Random& random = world.Random();
        for (int i = 0; i < 200; ++i) {
            Kiln::SceneObject& runner = world.CreateObject("runner");
            runner.Transform().SetPosition({random.Range(-5.0f, 5.0f), 1, random.Range(0.0f, TrackLength)});
            auto& body = runner.AddComponent<Kiln::Rigidbody>();
            body.useGravity = false;
            body.SetVelocity({random.Range(-1.0f, 1.0f), 0, random.Range(5.0f, 15.0f)});
            runner.AddComponent<Kiln::SphereCollider>().radius = 0.5f;
            runner.AddComponent<EventCounter>();
            runners.push_back(&body);
        }
    }
    void StepOnce() {
        world.RunPhysicsStep();
        physics.Step(Step);
        for (Kiln::Rigidbody* runner : runners) { // keep to the track and run it again from the start
            Kiln::Transform& transform = runner->Transform();
            const Kiln::Vec3 position = transform.Position();
            if (position.z > TrackLength) {
                transform.SetPosition(position - Kiln::Vec3(0, 0, TrackLength));
            }
            if ((position.x > 5 && runner->Velocity().x > 0) ||
                (position.x < -5 && runner->Velocity().x < 0)) {
                runner->SetVelocity(runner->Velocity() * Kiln::Vec3(-1, 1, 1));
            }
        }
    }
    Kiln::World world{3};
    Kiln::PhysicsSystem physics{world};
    std::vector<Kiln::Rigidbody*> runners;
};

struct DebrisScene {
    DebrisScene() {
        for (int i = 0; i < 20; ++i) {
            Kiln::SceneObject& piece = world.CreateObject("track");
            piece.Transform().SetPosition({0, -0.5f, 10.0f * static_cast<float>(i)});
            piece.AddComponent<Kiln::BoxCollider>().size = {10, 1, 10};
        }
        Kiln::Random& random = world.Random();
        for (int i = 0; i < 200; ++i) {
            Kiln::SceneObject& shard = world.CreateObject("shard");
            shard.Transform().SetPosition(
                {random.Range(-4.0f, 4.0f), random.Range(0.2f, 3.0f), random.Range(0.0f, 195.0f)});
            shard.AddComponent<Kiln::Rigidbody>().AddExplosionForce(3, shard.Transform().Position(), 0, 1);
            shard.AddComponent<Kiln::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        }
    }
    void StepOnce() {
        world.RunPhysicsStep();
        physics.Step(Step);
    }
    Kiln::World world{4};
    Kiln::PhysicsSystem physics{world};
};

template <class Scene>
void Measure(benchmark::State& state, Scene& scene) {
    for (int i = 0; i < 5000; ++i) { // warm up: every list reaches its working size
        scene.StepOnce();
    }
    const long long allocationsBefore = KilnTests::AllocationsSoFar();
    const std::size_t eventsBefore = events;
    for (auto _ : state) {
        scene.StepOnce();
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] =
        static_cast<double>(KilnTests::AllocationsSoFar() - allocationsBefore) / steps;
    state.counters["events/step"] = static_cast<double>(events - eventsBefore) / steps;
}

void BM_TriggerStep200Bodies100Volumes(benchmark::State& state) {
    TriggerScene scene;
    Measure(state, scene);
}
BENCHMARK(BM_TriggerStep200Bodies100Volumes);

void BM_DebrisStep200PiecesOnTrack(benchmark::State& state) {
    DebrisScene scene;
    Measure(state, scene);
}
BENCHMARK(BM_DebrisStep200PiecesOnTrack);

// A rolling terrain: heights over a grid of `quads` by `quads` unit squares, two triangles each.
struct Terrain {
    static constexpr int Quads = 100;
    static float Height(float x, float z) { return 2 * std::sin(x * 0.3f) * std::cos(z * 0.2f); }

    Terrain() {
        for (int z = 0; z <= Quads; ++z) {
            for (int x = 0; x <= Quads; ++x) {
                vertices.emplace_back(x, Height(static_cast<float>(x), static_cast<float>(z)), z);
            }
        }
        for (int z = 0; z < Quads; ++z) {
            for (int x = 0; x < Quads; ++x) {
                const int at = z * (Quads + 1) + x;
                const int quad[6] = {at, at + Quads + 1, at + 1, at + 1, at + Quads + 1, at + Quads + 2};
                triangles.insert(triangles.end(), quad, quad + 6);
            }
        }
    }
    std::vector<Kiln::Vec3> vertices;
    std::vector<int> triangles;
};

struct MeshScene {
    MeshScene() {
        mesh.Build(terrain.vertices, terrain.triangles);
        placement =
            glm::rotate(glm::translate(Kiln::Mat4(1.0f), Kiln::Vec3(-50, 0, 20)), 0.4f, Kiln::Vec3(0, 1, 0));
        placed.Place(mesh, placement);
        Kiln::Random random(9);
        for (Kiln::Vec3& place : places) {
            const float x = random.Range(2.0f, 98.0f), z = random.Range(2.0f, 98.0f);
            place = Kiln::Vec3(placement * Kiln::Vec4(x, Terrain::Height(x, z), z, 1));
        }
    }
    Terrain terrain;
    Kiln::TriangleMesh mesh;
    Kiln::Mat4 placement{1.0f};
    Kiln::PlacedMesh placed;
    std::array<Kiln::Vec3, 1024> places{};
};

template <class MakeShape>
void MeasureMeshContacts(benchmark::State& state, MakeShape&& makeShape) {
    static const MeshScene scene;
    const Kiln::Shape mesh = Kiln::Shape::Mesh(scene.placed);
    std::size_t at = 0, met = 0;
    const long long allocationsBefore = KilnTests::AllocationsSoFar();
    for (auto _ : state) {
        const auto contact = Kiln::Contact::Between(makeShape(scene.places[at]), mesh);
        met += contact.has_value();
        benchmark::DoNotOptimize(contact);
        at = (at + 1) % scene.places.size();
    }
    const auto queries = static_cast<double>(state.iterations());
    state.counters["allocs/query"] =
        static_cast<double>(KilnTests::AllocationsSoFar() - allocationsBefore) / queries;
    state.counters["met"] = static_cast<double>(met) / queries;
    state.counters["triangles"] = static_cast<double>(scene.mesh.TriangleCount());
}

void BM_MeshContactSphere20kTriangles(benchmark::State& state) {
    MeasureMeshContacts(
        state, [](const Kiln::Vec3& p) { return Kiln::Shape::Sphere(p + Kiln::Vec3(0, 0.4f, 0), 0.5f); });
}
BENCHMARK(BM_MeshContactSphere20kTriangles);

void BM_MeshContactCapsule20kTriangles(benchmark::State& state) {
    MeasureMeshContacts(state, [](const Kiln::Vec3& p) {
        return Kiln::Shape::Capsule(p + Kiln::Vec3(-0.5f, 0.4f, 0), p + Kiln::Vec3(0.5f, 0.4f, 0), 0.5f);
    });
}
BENCHMARK(BM_MeshContactCapsule20kTriangles);

void BM_MeshContactBox20kTriangles(benchmark::State& state) {
    MeasureMeshContacts(state, [](const Kiln::Vec3& p) {
        return Kiln::Shape::Box(p + Kiln::Vec3(0, 0.4f, 0), Kiln::Vec3(0.5f));
    });
}
BENCHMARK(BM_MeshContactBox20kTriangles);

void BM_BuildTriangleMesh20k(benchmark::State& state) {
    const Terrain terrain;
    Kiln::TriangleMesh mesh;
    for (auto _ : state) {
        mesh.Build(terrain.vertices, terrain.triangles);
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
}
BENCHMARK(BM_BuildTriangleMesh20k)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
