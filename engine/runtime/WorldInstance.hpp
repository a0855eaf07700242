// One live instance of a component kind per world: a game manager, a UI manager, a camera rig, a pooler.
// The component claims its world's slot for its kind at creation and gives it up at destruction when it
// is still the one there, so a reloaded scene's new instance takes over. Current() answers from the world
// current on the calling thread (scene/CurrentWorld.hpp): two engines on two threads each find their own.
//
//     static ObjectPooler* Instance() { return Kiln::WorldInstance<ObjectPooler>::Current(); }
//     void ObjectPooler::OnCreate() { Kiln::WorldInstance<ObjectPooler>::Claim(*this); }
//     void ObjectPooler::OnDestroy() { Kiln::WorldInstance<ObjectPooler>::Release(*this); }
#pragma once

#include "scene/CurrentWorld.hpp"

namespace Kiln {

template <class T>
class WorldInstance {
public:
    static T* Current() { return CurrentWorld::System<T>(); }
    static void Claim(T& instance) { instance.World().template SetSystem<T>(&instance); }
    static void Release(T& instance) {
        if (instance.World().template System<T>() == &instance) {
            instance.World().template SetSystem<T>(nullptr);
        }
    }
};

} // namespace Kiln
