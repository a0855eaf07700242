// The engine's headless demo: a few hundred objects with components, routines and tweens, run for a
// fixed simulated time from a seed, then a short summary. The same seed prints the same summary.
#include "backends/process/ProcessMemory.hpp"
#include "runtime/Behaviour.hpp"
#include "runtime/Engine.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <string>

namespace {

// Drifts forward every frame and, every so often, hops to a random place with a tween.
class Drifter : public Kiln::Behaviour {
public:
    float speed = 1;
    int hops = 0;

    void OnFirstFrame() override {
        // The random start differs from drifter to drifter, so the crowd does not hop in step.
        ScheduleRepeating("Hop", Random().Range(0.1f, 1.0f), 0.75f, [this] { Hop(); });
    }
    void OnFrame() override {
        auto& t = Transform();
        // Scaling by DeltaTime makes speed a rate per second: at speed 2, a frame of 0.5 s moves
        // the object 1 unit.
        t.SetLocalPosition(t.LocalPosition() + Kiln::VecForward * (speed * DeltaTime()));
    }

private:
    void Hop() {
        ++hops;
        // The target lies at most 3 units from where the drifter stands now, in any direction,
        // height included.
        const Kiln::Vec3 target = Transform().Position() + Random().InsideUnitSphere() * 3.0f;
        Systems<Kiln::TweenSystem>().Move(Object(), target, 0.5f);
    }
};

// Spawns a burst of short-lived objects from a routine, then waits and does it again.
class Spawner : public Kiln::Behaviour {
public:
    int spawned = 0;

    void OnFirstFrame() override { StartRoutine(Waves()); }

private:
    Kiln::Routine Waves() {
        // Endless on purpose: the co_await at the bottom hands control back to the engine between
        // waves, and without it the first wave would never return.
        for (;;) {
            for (int i = 0; i < 10; ++i) {
                auto& spark = World().CreateObject("Spark", &Transform());
                spark.Transform().SetLocalPosition(Random().InsideUnitSphere());
                Systems<Kiln::TweenSystem>().Scale(
                    spark, 0.0f, 0.4f, Kiln::TweenOptions().OnComplete([this, ref = Kiln::ObjectRef(&spark)] {
                        if (ref) {
                            World().Destroy(*ref);
                        }
                    }));
                ++spawned;
            }
            co_await Kiln::WaitSeconds{0.5f};
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    Kiln::ProcessMemory::KeepFreedMemory();
    std::uint64_t seed = 7;
    double seconds = 20;
    // Arguments are read in pairs of option and value. The i + 1 bound keeps the value index in
    // range, so a trailing option without a value is ignored: "--seed 9 --seconds" sets the seed
    // and leaves seconds at 20.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed") {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (option == "--seconds") {
            seconds = std::strtod(argv[i + 1], nullptr);
        }
    }
    Kiln::EngineSetup setup;
    setup.seed = seed;
    Kiln::Engine engine(std::move(setup));
    auto& world = engine.World();
    // Positions and speeds come from the engine's own generator, so the seed fixes the starting
    // layout, a strip 20 wide and 50 deep at height 0.
    for (int i = 0; i < 300; ++i) {
        auto& object = world.CreateObject(fmt::format("Drifter {}", i));
        object.Transform().SetPosition(
            {engine.Random().Range(-10.0f, 10.0f), 0, engine.Random().Range(0.0f, 50.0f)});
        object.AddComponent<Drifter>().speed = engine.Random().Range(0.5f, 2.0f);
    }
    auto& spawner = world.CreateObject("Spawner").AddComponent<Spawner>();
    engine.RunSeconds(seconds);

    int hops = 0;
    Kiln::Vec3 centre{0, 0, 0};
    int drifters = 0;
    // Drifters were created without a parent, so walking the roots finds them. Sparks hang under
    // the spawner and are not visited, and the spawner itself has no Drifter and is skipped.
    for (auto* root : world.Roots()) {
        if (auto* drifter = root->GetComponent<Drifter>()) {
            hops += drifter->hops;
            centre += root->Transform().Position();
            ++drifters;
        }
    }
    centre /= static_cast<float>(drifters);
    fmt::print("engine demo: seed {}, {:.1f} simulated seconds, {} frames\n", seed, world.Time().time,
               world.Time().frame);
    fmt::print("  {} drifters hopped {} times; centre of the crowd ({:.3f}, {:.3f}, {:.3f})\n", drifters,
               hops, centre.x, centre.y, centre.z);
    fmt::print("  {} sparks spawned, {} objects alive, {} tweens running\n", spawner.spawned,
               world.ObjectCount(), engine.Tweens().ActiveTweenCount());
    return 0;
}
