// A running engine for tests that build their scene in code. The engine owns the world and every system
// and steps each frame in its own order, so a test's scene lives through the frames the game lives
// through. Only the clock is swapped: a stepped clock that moves with every frame and that a test may
// also set or advance on its own, so that timers can be checked without running frames.
//
// The systems tests reach most are named as members; the rest are behind `engine`.
#pragma once

#include "core/SteppedClock.hpp"
#include "runtime/Engine.hpp"
#include "services/AnalyticsSink.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

class EngineTestWorld {
public:
    static constexpr float FrameTime = Kiln::Engine::HeadlessFrameTime;

    explicit EngineTestWorld(std::uint64_t seed) : engine(Setup(seed)) {
        world.SetSystem<Kiln::Clock>(&clock);
    }
    EngineTestWorld(const EngineTestWorld&) = delete;
    EngineTestWorld& operator=(const EngineTestWorld&) = delete;

    // One frame of `seconds`; the clock moves with it.
    void Step(float seconds = FrameTime) {
        clock.Advance(seconds);
        engine.Frame(seconds);
    }
    void Steps(int count, float seconds = FrameTime) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
        }
    }
    // Frames of `frame` seconds until `seconds` more have passed (to the nearest frame).
    void StepSeconds(double seconds, float frame = FrameTime) {
        const double end = world.Time().time + seconds - frame / 2;
        while (world.Time().time < end) {
            Step(frame);
        }
    }

    // The analytics events reported so far, as "Service.Event" names.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : sink.Events()) {
            names.push_back(event.service + "." + event.event);
        }
        return names;
    }

    Kiln::SteppedClock clock; // before the engine: the scene's teardown may still read it
    Kiln::Engine engine;
    Kiln::World& world = engine.World();
    Kiln::Input& input = engine.Input();
    Kiln::PhysicsSystem& physics = engine.Physics();
    Kiln::NavigationSystem& navigation = engine.Navigation();
    Kiln::TimedCalls& calls = engine.TimedCalls();
    Kiln::Routines& routines = engine.Routines();
    Kiln::TweenSystem& tweens = engine.Tweens();
    Kiln::KeyValueStore& store = engine.Store();
    Kiln::AnalyticsSink& sink = engine.Analytics();
    Kiln::Attribution& attribution = *world.System<Kiln::Attribution>();
    Kiln::RenderSettings& renderSettings = engine.Render();

private:
    static Kiln::EngineSetup Setup(std::uint64_t seed) {
        Kiln::EngineSetup setup;
        setup.seed = seed;
        setup.identity.title = "Engine tests";
        setup.identity.attributionToken = "t3st0app0t0k"; // well formed, so attribution starts
        return setup;
    }
};

} // namespace TestSupport
