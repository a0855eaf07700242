// The world current on the calling thread. A component kind with one live instance per world (see
// runtime/WorldInstance.hpp) and the configuration assets resolve through it, so that engines running
// side by side on different threads never see each other's managers or settings.
//
// The engine makes its world current on the thread that builds it, and again, for their duration, while
// it runs a frame, loads a scene or tears its scene down (Scope), so code running inside the world's
// hooks always finds that world. Reading it is one thread-local load: no lock, no allocation.
#pragma once

#include "scene/World.hpp"

namespace Kiln {

class CurrentWorld {
public:
    static World* Get() { return _world; }
    static void Set(World* world) { _world = world; }

    // The world's system of type T, or null when no world is current or it has none.
    template <class T>
    static T* System() {
        const World* world = _world;
        return world ? world->System<T>() : nullptr;
    }

    // Makes a world current until the end of the scope, then restores the one before.
    class Scope {
    public:
        explicit Scope(World& world) : _previous(_world) { _world = &world; }
        ~Scope() { _world = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* _previous;
    };

private:
    static inline thread_local constinit World* _world = nullptr;
};

} // namespace Kiln
