// Puts copies of a template into the level one after another, at the spawner's position, a fixed time
// apart, and keeps the T component of every copy in a list. A game derives a concrete spawner for its T
// and supplies OnSpawn, which is told about every new copy.
//
// Spawn(count) adds to the spawns owed. The spawning routine runs its first spawn at once, inside the
// call, then spawns every spawnTime seconds while spawns are owed, and waits spawnTime once more after
// the last one before it ends. A Spawn in that last wait finds nothing owed and starts a second routine;
// both then spawn in turn until the count is used up. A Spawn while spawns are owed leaves them to the
// routine that is running; but when no routine runs at all (the engine stops routines when the
// object is deactivated), Spawn starts one, so that owed spawns are never stranded.
#pragma once

#include "core/Types.hpp"
#include "runtime/Behaviour.hpp"

#include <algorithm>
#include <concepts>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillbeam::Gameplay::World {

template <class T>
requires std::derived_from<T, Kiln::Component>
class Spawner : public Kiln::Behaviour {
public:
    Kiln::ObjectRef spawnPrefab; // the template copied; it carries a T
    float spawnTime = 0;         // seconds between two spawns

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("spawnPrefab", &Spawner::spawnPrefab),
                               Kiln::Field("spawnTime", &Spawner::spawnTime));
    }

    // Every copy's T, in the order made. The list itself: it keeps destroyed entries, which read as none.
    std::vector<Kiln::Ref<T>>& SpawnedObjects() { return _spawnedObjects; }
    const std::vector<Kiln::Ref<T>>& SpawnedObjects() const { return _spawnedObjects; }

    void Spawn(int count);
    // Destroys the object of every entry still there, in list order; the list keeps its entries.
    void DestroySpawnedObjects();

protected:
    virtual void OnSpawn(T& obj) = 0;

private:
    Kiln::Routine SpawnRoutine();
    void SpawnOne();
    bool AnyRoutineRunning();

    int _spawnCount = 0; // spawns still owed
    std::vector<Kiln::Ref<T>> _spawnedObjects;
    std::vector<Kiln::RoutineHandle> _routines;
};

template <class T>
requires std::derived_from<T, Kiln::Component>
void Spawner<T>::Spawn(int count) {
    const int owedBefore = _spawnCount;
    _spawnCount += count;
    if (owedBefore <= 0 || !AnyRoutineRunning()) {
        _routines.push_back(StartRoutine(SpawnRoutine()));
    }
}

template <class T>
requires std::derived_from<T, Kiln::Component>
bool Spawner<T>::AnyRoutineRunning() {
    const Kiln::Routines& routines = Systems<Kiln::Routines>();
    std::erase_if(_routines, [&](Kiln::RoutineHandle handle) { return !routines.IsRunning(handle); });
    return !_routines.empty();
}

template <class T>
requires std::derived_from<T, Kiln::Component> Kiln::Routine Spawner<T>::SpawnRoutine() {
    while (_spawnCount > 0) {
        SpawnOne();
        --_spawnCount;
        co_await Kiln::WaitSeconds{spawnTime};
    }
}

template <class T>
requires std::derived_from<T, Kiln::Component>
void Spawner<T>::SpawnOne() {
    if (!spawnPrefab) {
        throw std::logic_error(Object().Name() + ": spawnPrefab is not set");
    }
    Kiln::SceneObject& copy = World().Copy(*spawnPrefab, Transform().Position(), Kiln::QuatIdentity, nullptr);
    T* spawned = copy.GetComponent<T>();
    if (!spawned) {
        throw std::logic_error(Object().Name() + ": spawnPrefab carries no " +
                               Kiln::ReadableTypeName(typeid(T)));
    }
    _spawnedObjects.emplace_back(spawned);
    OnSpawn(*spawned);
}

template <class T>
requires std::derived_from<T, Kiln::Component>
void Spawner<T>::DestroySpawnedObjects() {
    for (const Kiln::Ref<T>& spawned : _spawnedObjects) {
        if (spawned) {
            World().Destroy(spawned->Object());
        }
    }
}

} // namespace Quillbeam::Gameplay::World
