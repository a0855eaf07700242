// Include this header to use scene objects and components: it completes them.
//
// The world owns every scene object and component, in stable storage with generation-checked slots, and
// calls the components' hooks. It is the safe point for changes: destruction is queued and takes effect
// at the end of the frame (FlushDestroyed), so destroying or creating from inside any hook is safe.
//
// Storage is reused: a copy of a template that is destroyed whole (with the components it was made
// with) keeps its object and component storage, each component turned back into a new one, for the
// next copy of the same template object. Reuse keeps every rule of creation: the reused copy gets new
// slot ids (so references to the destroyed one read as none), takes its fields from the template and
// runs its creation steps like any new copy. So copies made and destroyed during play allocate nothing
// once the storage has grown to the largest number alive at once.
//
// Surroundings are injected: the random source, the frame time (advanced by the frame loop) and the
// systems (timed calls, tweens, physics, input...), which register themselves by type so that the
// scene module does not depend on them.
#pragma once

#include "core/Random.hpp"
#include "core/TypeSlots.hpp"
#include "scene/Component.hpp"
#include "scene/ComponentType.hpp"
#include "scene/SceneObject.hpp"

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Kiln {

struct FrameTime {
    float deltaTime = 0; // seconds of this frame
    float fixedDeltaTime = 1.0f / 50.0f;
    double time = 0;         // seconds since the world began, at the start of this frame
    std::uint64_t frame = 0; // number of this frame, from 0
    bool inPhysicsStep = false;
};

// Told about components that stop taking part, so that systems can drop or report what they hold.
class WorldListener {
public:
    virtual ~WorldListener() = default;
    virtual void ComponentDeactivated(Component& /*component*/) {}
    virtual void ComponentDestroyed(Component& /*component*/) {}
    virtual void ParentChanged(SceneObject& /*object*/) {}
};

class World {
public:
    explicit World(std::uint64_t seed);
    World(); // unseeded
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Creation. A new object starts active at the root; its hooks run as components are added.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A template object: stored, never active, never found, never updated; copied into the scene.
    SceneObject& CreateTemplate(std::string name);
    // Copies an object with its children and components. References inside the copied hierarchy are
    // remapped to the copies. When the copy is active, its creation steps run inside this call.
    SceneObject& Copy(const SceneObject& original, Transform* parent = nullptr,
                      bool worldPositionStays = false);
    SceneObject& Copy(const SceneObject& original, const Vec3& position, const Quat& rotation,
                      Transform* parent = nullptr);

    // Keeps storage ready for `count` copies of the template object and its children (counting what is
    // already kept), so that that many copies alive at once allocate nothing. A template only.
    void ReserveCopies(const SceneObject& original, std::size_t count);

    // A batch builds many objects as one: until EndBatch no hook runs. EndBatch then runs every
    // creation step of the batch in hierarchy order; the first-frame steps follow at the next
    // RunFirstFrameSteps, after every creation step of the batch. Used to build a whole scene.
    // Objects activated during a batch are activated at its end too, in the order they were activated.
    void BeginBatch();
    void EndBatch();

    // Destruction takes effect at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediately(SceneObject& object); // outside of a frame only (tests, scene teardown)
    // Destroys every scene object (templates stay).
    void Clear();

    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* FindByName(std::string_view name) const;
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _liveObjects; }

    // Hooks, called by the frame loop in its documented order.
    void RunFirstFrameSteps();
    void RunPhysicsStep();
    void RunFrame();
    void RunAfterFrame();
    void FlushDestroyed();

    FrameTime& Time() { return _time; }
    const FrameTime& Time() const { return _time; }
    Kiln::Random& Random() { return *_random; }

    // Systems by type: one instance each, owned elsewhere (runtime), looked up by components.
    template <class T>
    void SetSystem(T* system) {
        SetSystemRaw(SystemSlot<T>(), system);
    }
    template <class T>
    T* System() const {
        return static_cast<T*>(SystemRaw(SystemSlot<T>()));
    }
    void AddListener(WorldListener& listener);
    void RemoveListener(WorldListener& listener);

    // Runs fn, catching and logging an exception with the component and hook it came from.
    template <class Fn>
    void Guard(Component& component, const char* hook, Fn&& fn);

    // Internal (used by SceneObject and Component).
    Component& Attach(SceneObject& object, std::unique_ptr<Component> component, const ComponentType& type);
    void ActiveChanged(SceneObject& object);
    void EnabledChanged(Component& component);
    void ParentChanged(SceneObject& object);
    int RootIndex(const SceneObject& object) const;
    SceneObject* ResolveObject(SlotId id) const;
    Component* ResolveComponent(SlotId id) const;

private:
    struct ObjectSlot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        std::uint32_t generation = 1;
    };

    // The working lists of one copy or activation change; kept per nesting depth.
    struct CopyScratch {
        RefRemap remap;
        std::vector<std::pair<const Component*, Component*>> pairs;
        std::vector<SceneObject*> walk;
        std::vector<SceneObject*> changed;
    };
    class ScratchLease;

    SceneObject& NewObject(std::string name, Transform* parent, bool isTemplate);
    SceneObject& PlaceObject(std::unique_ptr<SceneObject> owned, Transform* parent, bool isTemplate);
    SceneObject* ReuseCopyOf(const SceneObject& original, Transform* parent);
    std::size_t ReserveNodeCopies(const SceneObject& original, std::size_t count, std::size_t& components,
                                  std::size_t& hooked);
    bool MatchesTemplate(const SceneObject& object, const SceneObject& original) const;
    bool KeepsStorage(const SceneObject& object) const;
    void RegisterComponent(SceneObject& object, Component& component, const ComponentType& type);
    SceneObject& CopyHierarchy(const SceneObject& original, Transform* parent, CopyScratch& scratch);
    SceneObject& FinishCopy(SceneObject& copy, Transform* parent, CopyScratch& scratch);
    void MarkTemplate(SceneObject& object);
    void Activate(SceneObject& root, CopyScratch& scratch);
    void CollectActivation(SceneObject& root, std::vector<SceneObject*>& changed);
    void CollectActivation(SceneObject& root, std::vector<SceneObject*>& changed,
                           std::vector<SceneObject*>& walk);
    void RefreshActiveInHierarchy(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed);
    void RunCreation(const std::vector<SceneObject*>& objects);
    void BeginParticipating(Component& component);
    void EndParticipating(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component, bool keepStorage = false);
    bool DestroyComponentsKeepingStorage(SceneObject& object);
    void ReleaseObjectSlot(SlotId id, bool keepStorage);
    void FlushQueues(std::vector<SceneObject*>& objects, std::vector<SlotId>& components);
    void CompactHookLists();
    // Systems are found by a small number given to each type on its first use, so a lookup is an index.
    template <class T>
    static std::size_t SystemSlot() {
        return TypeSlots<World>::Of<T>();
    }
    void SetSystemRaw(std::size_t slot, void* system);
    void* SystemRaw(std::size_t slot) const;
    void LogHookError(Component& component, const char* hook, const char* what);

    std::vector<ObjectSlot> _objects;
    std::vector<std::uint32_t> _freeObjects;
    std::vector<ComponentSlot> _components;
    std::vector<std::uint32_t> _freeComponents;
    std::vector<SceneObject*> _roots;
    std::vector<SceneObject*> _templates;
    std::size_t _liveObjects = 0;

    std::vector<Component*> _frameList, _afterFrameList, _physicsList;
    std::vector<SlotId> _pendingFirstFrame;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<SceneObject*> _flushingObjects; // the queue being flushed
    std::vector<SlotId> _flushingComponents;    // the component queue being flushed
    bool _flushing = false;
    std::vector<SlotId> _componentDestroyQueue; // ids: a queued component may go with its object first
    bool _hookListsDirty = false;
    int _batching = 0; // > 0 while a copy or a batch is being assembled: hooks wait until it is whole
    int _userBatches = 0;
    std::vector<SlotId> _batchObjects;
    std::vector<std::unique_ptr<CopyScratch>> _copyScratch; // by nesting depth
    std::size_t _copyDepth = 0;
    // Destroyed copies whose storage waits for the next copy, by the template object they copied. The
    // list has room for every storage made for that template object, kept or in use, so that taking a
    // destroyed copy's storage back never allocates (the room is made with the copy, which allocates).
    struct KeptCopies {
        std::vector<std::unique_ptr<SceneObject>> storage;
        std::size_t made = 0; // storage made for copies of this template object and not let go
    };
    void NoteStorageMade(KeptCopies& kept, std::size_t count);
    void NoteStorageGone(SlotId original);
    std::unordered_map<std::uint64_t, KeptCopies> _reusable;

    std::vector<void*> _systems; // by system slot
    std::vector<WorldListener*> _listeners;
    FrameTime _time;
    std::unique_ptr<Kiln::Random> _ownRandom;
    Kiln::Random* _random;
};

template <class Fn>
void World::Guard(Component& component, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        LogHookError(component, hook, error.what());
    } catch (...) {
        LogHookError(component, hook, "unknown exception");
    }
}

namespace Detail {
// The component as a T, or null: by its type's remembered answer for component types, by a cast for
// other bases (interfaces a component may also implement).
template <class T>
T* ComponentAs(Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return &component; // every component is one
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return component.Type().Is<T>(component) ? static_cast<T*>(&component) : nullptr;
    } else {
        return dynamic_cast<T*>(&component);
    }
}
} // namespace Detail

// SceneObject's templates, which need the world.
template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    return static_cast<T&>(
        _world->Attach(*this, std::make_unique<T>(std::forward<Args>(args)...), TypeOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = Detail::ComponentAs<T>(*component); typed && !component->_destroyQueued) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* typed = Detail::ComponentAs<T>(*component); typed && !component->_destroyQueued) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* SceneObject::FindInSubtree(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (Kiln::Transform* child : _transform.Children()) {
        if (T* found = child->Object().FindInSubtree<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    return FindInSubtree<T>(includeInactive || _isTemplate);
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && !_isTemplate) {
        return;
    }
    for (const auto& component : _components) {
        if (auto* typed = Detail::ComponentAs<T>(*component); typed && !component->_destroyQueued) {
            out.push_back(typed);
        }
    }
    for (Kiln::Transform* child : _transform.Children()) {
        child->Object().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->Parent()) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _object->GetComponentInParent<T>();
}

} // namespace Kiln
