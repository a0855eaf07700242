/*
 * Fills the pools once, on the first frame, and then serves spawns by stepping a head index around
 * each pool's vector. The world instance is claimed at creation, before a pool exists, so a spawn
 * requested ahead of the first frame gets null. The delayed way of resting a copy ends in the
 * immediate one, and neither touches the queue.
 */
#include "Driftmark/Gameplay/ObjectPooler.hpp"

#include "Driftmark/Interfaces/IPooledObject.hpp"

#include <utility>

namespace Driftmark::Gameplay {

void ObjectPooler::OnCreate() {
    Kiln::WorldInstance<ObjectPooler>::Claim(*this);
}

void ObjectPooler::OnDestroy() {
    Kiln::WorldInstance<ObjectPooler>::Release(*this);
}

void ObjectPooler::OnFirstFrame() {
    FillPools();
}

void ObjectPooler::FillPools() {
    _poolDictionary.clear();
    for (const Pool& pool : pools) {
        if (_poolDictionary.contains(pool.tag)) {
            continue; // tags are unique in valid content: the first pool under a tag is the one made
        }
        Queue queue;
        const Kiln::SceneObject* prefab = pool.prefab.Get();
        // A missing template or a size of zero or less still registers the tag, with an empty
        // queue.
        if (prefab && pool.size > 0) {
            queue.copies.reserve(static_cast<std::size_t>(pool.size));
            for (int i = 0; i < pool.size; ++i) {
                Kiln::SceneObject& copy = World().Copy(*prefab, &Transform());
                copy.SetActive(false);
                queue.copies.emplace_back(&copy);
            }
        }
        _poolDictionary.emplace(pool.tag, std::move(queue));
    }
}

Kiln::SceneObject* ObjectPooler::SpawnFromPool(std::string_view poolTag, const Kiln::Vec3& position,
                                               const Kiln::Quat& rotation, Kiln::Transform* parent) {
    const auto found = _poolDictionary.find(poolTag);
    // The empty test also keeps the modulo below from dividing by zero.
    if (found == _poolDictionary.end() || found->second.copies.empty()) {
        return nullptr;
    }
    Queue& queue = found->second;
    Kiln::SceneObject* objectToSpawn = queue.copies[queue.head].Get();
    // With three copies head runs 0, 1, 2, 0. It advances before the null test, so a destroyed
    // copy costs one null result per round instead of blocking the queue.
    queue.head = (queue.head + 1) % queue.copies.size(); // the copy goes to the back of the queue
    if (!objectToSpawn) {
        return nullptr; // destroyed by someone else: the pool never replaces a copy
    }
    objectToSpawn->SetActive(true);
    objectToSpawn->Transform().SetParent(parent ? parent : &Transform(), true);
    objectToSpawn->Transform().SetPosition(position);
    objectToSpawn->Transform().SetRotation(rotation);
    if (auto* pooled = objectToSpawn->GetComponent<Interfaces::IPooledObject>()) {
        pooled->OnSpawn();
    }
    return objectToSpawn;
}

void ObjectPooler::DestroyFromPool(Kiln::SceneObject& poolObject) {
    poolObject.SetActive(false);
    poolObject.Transform().SetParent(&Transform(), true);
}

void ObjectPooler::DestroyFromPool(Kiln::SceneObject& poolObject, float t) {
    StartRoutine(RestAfter(&poolObject, t));
}

// Holds an ObjectRef by value because the routine outlives the call that started it: a copy
// destroyed during the wait reads as null and is skipped.
Kiln::Routine ObjectPooler::RestAfter(Kiln::ObjectRef poolObject, float seconds) {
    co_await Kiln::WaitSeconds{seconds};
    if (Kiln::SceneObject* alive = poolObject.Get()) {
        DestroyFromPool(*alive);
    }
}

} // namespace Driftmark::Gameplay
