// Navigation for the samples: the navigation pieces registered for content, and a NavigationSystem in
// the engine's world that moves the agents once per frame. While the engine does not step one of its
// own, the samples bring theirs and step it just before each engine frame.
#pragma once

#include "navigation/NavigationSystem.hpp"
#include "runtime/Engine.hpp"

#include <functional>
#include <memory>

class SampleNavigation {
public:
    // Before the scene is loaded, so that its navigation sources find the system.
    explicit SampleNavigation(Kiln::Engine& engine);

    Kiln::NavigationSystem& System() const;
    // Headless frames of 1/60 s; `beforeFrame(frame)` may queue that frame's input (frames count from 0).
    void RunFrames(int count, const std::function<void(int)>& beforeFrame = {});
    // How far a point lies from the walkable mesh: 0 on it.
    float OffMesh(const Kiln::Vec3& point) const;

private:
    Kiln::Engine& _engine;
    std::unique_ptr<Kiln::NavigationSystem> _own;
    int _frame = 0;
};
