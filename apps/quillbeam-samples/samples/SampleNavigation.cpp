/*
 * Registers the controllers, then runs the engine in fixed headless steps, ticking a navigation
 * system of its own only when the world had none at construction.
 */
#include "SampleNavigation.hpp"

#include "Quillbeam/Registration/RegisterControllers.hpp"

SampleNavigation::SampleNavigation(Kiln::Engine& engine) : _engine(engine) {
    Quillbeam::RegisterControllers(engine.Registry(), engine.Assets());
    if (!engine.World().System<Kiln::NavigationSystem>()) {
        _own = std::make_unique<Kiln::NavigationSystem>(engine.World());
    }
}

Kiln::NavigationSystem& SampleNavigation::System() const {
    return *_engine.World().System<Kiln::NavigationSystem>();
}

void SampleNavigation::RunFrames(int count, const std::function<void(int)>& beforeFrame) {
    // The frame number carries on between calls: after RunFrames(132), the next call passes 132
    // first.
    for (int i = 0; i < count; ++i, ++_frame) {
        if (beforeFrame) {
            beforeFrame(_frame);
        }
        if (_own) {
            _own->Update(Kiln::Engine::HeadlessFrameTime);
        }
        _engine.Frame(Kiln::Engine::HeadlessFrameTime);
    }
}

float SampleNavigation::OffMesh(const Kiln::Vec3& point) const {
    const Kiln::NavMeshHit hit = System().FindNearestPoint(point, 1e6f, Kiln::NavAreas::All);
    // A negative result is no distance: it means no mesh point was found within the search radius.
    return hit.found ? hit.distance : -1.0f;
}
