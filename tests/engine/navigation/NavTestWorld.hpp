// A tiny world with a navigation system, stepped in the frame loop's order (agents move before the
// per-frame updates).
#pragma once

#include "navigation/NavigationSystem.hpp"
#include "scene/World.hpp"

namespace NavTesting {

struct NavTestWorld {
    static constexpr float FrameTime = 1.0f / 60.0f;

    void Step(float seconds = FrameTime) {
        world.Time().deltaTime = seconds;
        world.RunFirstFrameSteps();
        navigation.Update(seconds);
        world.RunFrame();
        world.RunAfterFrame();
        world.FlushDestroyed();
        world.Time().time += seconds;
    }
    void Steps(int count, float seconds = FrameTime) {
        for (int i = 0; i < count; ++i) {
            Step(seconds);
        }
    }

    Kiln::World world{3};
    Kiln::NavigationSystem navigation{world};
};

} // namespace NavTesting
