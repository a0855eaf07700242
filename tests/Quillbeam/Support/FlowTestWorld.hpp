// A tiny world for the game-flow, UI and camera tests: the time systems, tweens, an in-memory store, a
// stepped clock, the render settings and the analytics services on one in-memory sink, each registered
// as a world system.
// Step() runs one frame in the engine's order.
#pragma once

#include "core/SteppedClock.hpp"
#include "render/RenderSettings.hpp"
#include "scene/World.hpp"
#include "services/AnalyticsSink.hpp"
#include "services/Attribution.hpp"
#include "services/EventAnalytics.hpp"
#include "services/GeneralAnalytics.hpp"
#include "storage/MemoryStore.hpp"
#include "time/Routines.hpp"
#include "time/TimedCalls.hpp"
#include "tween/TweenSystem.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace FlowTesting {

struct FlowTestWorld {
    static constexpr float FrameTime = 1.0f / 60.0f;

    FlowTestWorld() {
        world.SetSystem<Kiln::TweenSystem>(&tweens);
        world.SetSystem<Kiln::Clock>(&clock);
        world.SetSystem<Kiln::KeyValueStore>(&store);
        world.SetSystem<Kiln::GeneralAnalytics>(&generalAnalytics);
        world.SetSystem<Kiln::EventAnalytics>(&eventAnalytics);
        world.SetSystem<Kiln::Attribution>(&attribution);
        world.SetSystem<Kiln::RenderSettings>(&renderSettings);
    }

    // One frame of `seconds`, in the frame loop's order; the clock moves with the frame.
    void Step(float seconds = FrameTime) {
        world.Time().deltaTime = seconds;
        world.RunFirstFrameSteps();
        world.RunFrame();
        calls.Update();
        routines.Update();
        tweens.Update(seconds);
        world.RunAfterFrame();
        world.FlushDestroyed();
        world.Time().time += seconds;
        world.Time().frame += 1;
        clock.Advance(seconds);
    }
    void Steps(int count, float seconds = FrameTime) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
        }
    }

    // The events reported so far, as "Service.Event" names.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : sink.Events()) {
            names.push_back(event.service + "." + event.event);
        }
        return names;
    }

    Kiln::World world{7};
    Kiln::TimedCalls calls{world};
    Kiln::Routines routines{world};
    Kiln::TweenSystem tweens{world};
    Kiln::SteppedClock clock;
    Kiln::MemoryStore store;
    Kiln::AnalyticsSink sink;
    Kiln::GeneralAnalytics generalAnalytics{sink};
    Kiln::EventAnalytics eventAnalytics{sink};
    Kiln::Attribution attribution{sink};
    Kiln::RenderSettings renderSettings;
};

// Sets a declared field by name, as content loading would (for widget references kept private).
template <class T, class V>
void SetDeclaredField(T& component, std::string_view name, V value) {
    bool found = false;
    Kiln::ForEachField(component, [&](std::string_view fieldName, auto& member) {
        if constexpr (std::is_assignable_v<decltype(member), V>) {
            if (fieldName == name) {
                member = value;
                found = true;
            }
        }
    });
    if (!found) {
        throw std::invalid_argument("no field " + std::string(name) + " of that type");
    }
}

} // namespace FlowTesting
