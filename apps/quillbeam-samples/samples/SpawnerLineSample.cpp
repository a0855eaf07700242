// A spawner that releases a line of crates (Scenes/nav-spawner-line): eight copies of
// Templates/nav-crate, half a second apart, each walking off along a lane of navigation mesh at once,
// so that they form a line 1.5 units apart. Halfway the spawner's object is switched off and on again,
// which stops its routine with spawns still owed; the next Spawn(2) starts a new routine that makes the
// owed ones and the two new ones, in the same rhythm.
#include "Quillbeam/Gameplay/World/Spawner.hpp"
#include "SampleEngine.hpp"
#include "SampleNavigation.hpp"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class LineSpawner : public Quillbeam::Gameplay::World::Spawner<Kiln::NavMeshAgent> {
public:
    static constexpr std::string_view TypeName = "LineSpawner";
    int startCount = 0; // spawned when the scene starts

    static auto Fields() {
        return std::tuple_cat(Spawner::Fields(),
                              Kiln::FieldList(Kiln::Field("startCount", &LineSpawner::startCount)));
    }

    std::vector<double> spawnTimes;

    void OnFirstFrame() override { Spawn(startCount); }

protected:
    void OnSpawn(Kiln::NavMeshAgent& crate) override {
        crate.SetVelocity({crate.speed, 0, 0});
        spawnTimes.push_back(Now());
    }
};

std::string Seconds(const std::vector<double>& times) {
    std::string text;
    for (double t : times) {
        text += fmt::format("{}{:.1f}", text.empty() ? "" : " ", t);
    }
    return text;
}

int RunSpawnerLine(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    SampleNavigation navigation(*engine);
    engine->Registry().Register<LineSpawner>();
    engine->Scenes().LoadSceneNow("nav-spawner-line");
    LineSpawner& spawner = *engine->World().FindByName("Spawner")->GetComponent<LineSpawner>();

    navigation.RunFrames(132);         // 2.2 s: five of the eight made
    spawner.Object().SetActive(false); // the engine stops the routine; three stay owed
    spawner.Object().SetActive(true);
    const std::size_t beforePause = spawner.SpawnedObjects().size();
    navigation.RunFrames(60);
    const std::size_t afterPause = spawner.SpawnedObjects().size();
    const double secondSpawnAt = engine->World().Time().time;
    spawner.Spawn(2);
    navigation.RunFrames(228); // to 7 s

    fmt::print("spawner-line: Spawn({}) every {} s, interrupted at 2.2 s, then Spawn(2) at {:.1f} s\n",
               spawner.startCount, spawner.spawnTime, secondSpawnAt);
    fmt::print("  spawned at: {} (s)\n", Seconds(spawner.spawnTimes));
    fmt::print("  {} before the interruption, {} in the second after it, {} in all\n", beforePause,
               afterPause - beforePause, spawner.SpawnedObjects().size());
    std::string line;
    float smallestGap = 1e9f, largestGap = 0;
    for (std::size_t i = 0; i < spawner.SpawnedObjects().size(); ++i) {
        const float x = spawner.SpawnedObjects()[i]->Transform().Position().x;
        line += fmt::format("{}{:.2f}", i == 0 ? "" : " ", x);
        if (i > 0 && i != beforePause) { // the pause leaves a gap of its own
            const float gap = spawner.SpawnedObjects()[i - 1]->Transform().Position().x - x;
            smallestGap = std::min(smallestGap, gap);
            largestGap = std::max(largestGap, gap);
        }
    }
    fmt::print("  the line along x: {}\n", line);
    fmt::print("  gaps within each run {:.2f} to {:.2f} (speed x spawnTime = 1.5)\n", smallestGap,
               largestGap);
    const bool asExpected = spawner.SpawnedObjects().size() == 10 && beforePause == 5 && afterPause == 5 &&
                            std::abs(smallestGap - 1.5f) < 0.06f && std::abs(largestGap - 1.5f) < 0.06f;
    fmt::print("  {}\n", asExpected ? "as expected" : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{"spawner-line", "a spawner that releases a line of walking crates",
                                      RunSpawnerLine};

} // namespace
