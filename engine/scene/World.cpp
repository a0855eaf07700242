/*
 * Runs the life of scene objects and components: slots and ids, creation, per-frame hooks,
 * activation, copying and destruction. Objects and components sit in slots whose generation moves
 * on when they are released, which is how old references come to read as none. While a batch or a
 * copy is open, activation is put off; then the active flags are settled first and RunCreation
 * calls the hooks. Destroy queues its target and FlushDestroyed carries it out. Destroyed copies
 * of templates may leave their storage in a bin for the next copy.
 */
#include "scene/World.hpp"

#include "core/Log.hpp"

#include <algorithm>

namespace Kiln {

namespace Detail {
SceneObject* ResolveObject(const World* world, std::uint32_t index, std::uint32_t generation) {
    return world->ResolveObject({index, generation});
}
Component* ResolveComponent(const World* world, std::uint32_t index, std::uint32_t generation) {
    return world->ResolveComponent({index, generation});
}
SlotId IdOf(const SceneObject& object) {
    return object._id;
}
SlotId IdOf(const Component& component) {
    return component._id;
}
World* WorldOf(const SceneObject& object) {
    return object._world;
}
World* WorldOf(const Component& component) {
    return component._world;
}
} // namespace Detail

// Working lists for one copy or activation change, taken for its length at the current nesting depth
// (a creation step may copy or activate again).
class World::ScratchLease {
public:
    explicit ScratchLease(World& world) : _world(world) {
        // The depth is the index of the list set to use, and a set is made the first time a depth
        // is reached. The sets are held by pointer, so a nested lease that grows the vector leaves
        // the outer lease's set in place.
        if (world._copyDepth == world._copyScratch.size()) {
            world._copyScratch.push_back(std::make_unique<CopyScratch>());
        }
        _scratch = world._copyScratch[world._copyDepth++].get();
        _scratch->remap.Clear();
        _scratch->pairs.clear();
        _scratch->walk.clear();
        _scratch->changed.clear();
    }
    // Gives the depth back but leaves the lists filled; the next lease at this depth clears them
    // and so reuses their storage.
    ~ScratchLease() { --_world._copyDepth; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    CopyScratch& operator*() const { return *_scratch; }

private:
    World& _world;
    CopyScratch* _scratch = nullptr;
};

World::World(std::uint64_t seed)
    : _ownRandom(std::make_unique<Kiln::Random>(seed)), _random(_ownRandom.get()) {}
World::World() : _ownRandom(std::make_unique<Kiln::Random>()), _random(_ownRandom.get()) {}

World::~World() {
    // Tear down without hooks: the systems the hooks would reach may already be gone.
    _listeners.clear();
    // Components go while all the objects still exist, templates included, so a component's
    // destructor does not run after some other object has been deleted.
    for (auto& slot : _objects) {
        if (slot.object) {
            slot.object->_components.clear();
        }
    }
}

SceneObject* World::ResolveObject(SlotId id) const {
    if (id.index >= _objects.size()) {
        return nullptr;
    }
    const ObjectSlot& slot = _objects[id.index];
    // Releasing a slot moves its generation on, so an id from before the release fails here even
    // when a new object sits at the same index.
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Component* World::ResolveComponent(SlotId id) const {
    if (id.index >= _components.size()) {
        return nullptr;
    }
    const ComponentSlot& slot = _components[id.index];
    return slot.generation == id.generation ? slot.component : nullptr;
}

SceneObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
    return PlaceObject(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))), parent,
                       isTemplate);
}

// Gives an object, new or taken from kept storage, a slot and a place in the hierarchy. It links
// the parent directly instead of through SetParent: the transform is still wholly stale, so
// nothing needs marking, and neither hooks nor listeners are called.
SceneObject& World::PlaceObject(std::unique_ptr<SceneObject> owned, Transform* parent, bool isTemplate) {
    std::uint32_t index;
    if (!_freeObjects.empty()) {
        index = _freeObjects.back();
        _freeObjects.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_objects.size());
        _objects.emplace_back();
    }
    ObjectSlot& slot = _objects[index];
    slot.object = std::move(owned);
    SceneObject& object = *slot.object;
    // The slot keeps the generation that its last release gave it, so the new id differs from the
    // ids of earlier occupants.
    object._id = {index, slot.generation};
    // Whatever is made below a template belongs to it, even if the caller did not ask for a
    // template.
    object._isTemplate = isTemplate || (parent && parent->Object()._isTemplate);
    ++_liveObjects;
    if (_userBatches > 0) {
        _batchObjects.push_back(object._id);
    }
    if (parent) {
        parent->_children.push_back(&object._transform);
        object._transform._parent = parent;
        // Counts on the object's own flag being set, as it is at this point. CopyHierarchy may
        // clear that flag afterwards, and CollectActivation then works the result out afresh.
        object._activeInHierarchy = !object._isTemplate && parent->Object()._activeInHierarchy;
    } else {
        (object._isTemplate ? _templates : _roots).push_back(&object);
        object._activeInHierarchy = !object._isTemplate;
    }
    return object;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

SceneObject& World::CreateTemplate(std::string name) {
    return NewObject(std::move(name), nullptr, true);
}

// Outside batches and copies, on an active object, OnCreate and OnEnable run before this returns.
// Otherwise the component waits until its object is activated.
Component& World::Attach(SceneObject& object, std::unique_ptr<Component> owned, const ComponentType& type) {
    Component& component = *owned;
    object._components.push_back(std::move(owned));
    RegisterComponent(object, component, type);
    if (_batching == 0 && object._activeInHierarchy) {
        RunCreation({&object});
    }
    return component;
}

// Gives the component its id and back links and enters it in the frame lists its type has hooks
// for. It enters them whether or not it is active, since the walks check that; its place in a
// list, and so its turn in a frame, follows the order of registration.
void World::RegisterComponent(SceneObject& object, Component& component, const ComponentType& type) {
    std::uint32_t index;
    if (!_freeComponents.empty()) {
        index = _freeComponents.back();
        _freeComponents.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_components.size());
        _components.emplace_back();
    }
    _components[index].component = &component;
    component._world = this;
    component._object = &object;
    component._type = &type;
    component._id = {index, _components[index].generation};
    component._destroyQueued = false; // set on storage kept for reuse
    if (type.hooks & HookFrame) {
        _frameList.push_back(&component);
    }
    if (type.hooks & HookAfterFrame) {
        _afterFrameList.push_back(&component);
    }
    if (type.hooks & HookPhysicsStep) {
        _physicsList.push_back(&component);
    }
}

Component& SceneObject::AddComponent(const ComponentType& type) {
    // A type without a create function cannot be made from its description; copies leave such
    // components out for the same reason.
    if (!type.create) {
        throw std::invalid_argument("component type " + type.name + " cannot be created by name");
    }
    return _world->Attach(*this, type.create(), type);
}

// Brings each object's components to life in order: one component gets OnCreate and then OnEnable
// before the next gets its OnCreate. Flags on the component record what has been done, so passing
// over the same object again repeats nothing.
void World::RunCreation(const std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        // Iterate by index: a creation step may add components to its own object.
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            // Tested before each component, because a hook of an earlier one may have deactivated
            // or destroyed the object. The components left out keep their flags unset and are
            // picked up by a later activation.
            if (!object->_activeInHierarchy || object->_destroyQueued) {
                break;
            }
            if (!component._created) {
                // Set before the call: a component added inside OnCreate starts another pass over
                // this object, which would otherwise call OnCreate again.
                component._created = true;
                Guard(component, "OnCreate", [&] { component.OnCreate(); });
            }
            // The active flag is read once more, as OnCreate may just have switched the object
            // off.
            if (component._enabled && !component._participating && object->_activeInHierarchy) {
                BeginParticipating(component);
            }
        }
    }
}

void World::BeginParticipating(Component& component) {
    component._participating = true;
    Guard(component, "OnEnable", [&] { component.OnEnable(); });
    // A component switched off and on again before its first frame is queued twice;
    // RunFirstFrameSteps skips the second entry because the done flag is set by then.
    if (!component._firstFrameDone) {
        _pendingFirstFrame.push_back(component._id);
    }
}

void World::EndParticipating(Component& component) {
    // Cleared before the hook, so IsActiveAndEnabled already reads false inside OnDisable.
    component._participating = false;
    Guard(component, "OnDisable", [&] { component.OnDisable(); });
}

// Has to run ahead of the frame and physics walks for new components to take part in them, since
// those walks pass over components whose first-frame step is not done.
void World::RunFirstFrameSteps() {
    // Steps may create objects whose own first-frame steps then wait for the next call.
    std::vector<SlotId> pending;
    pending.swap(_pendingFirstFrame);
    for (SlotId id : pending) {
        Component* component = ResolveComponent(id);
        // An entry whose component is gone or switched off is dropped. Switching the component on
        // again queues it anew through BeginParticipating.
        if (component && component->_participating && !component->_firstFrameDone) {
            component->_firstFrameDone = true;
            Guard(*component, "OnFirstFrame", [&] { component->OnFirstFrame(); });
        }
    }
    // Keep the larger storage: steps that queued new ones meanwhile started a list of their own.
    pending.clear();
    // For example, if the old list had room for 100 and the steps queued 2 new ones in a list with
    // room for 2, the 2 move into the larger list, which becomes the queue again.
    if (pending.capacity() > _pendingFirstFrame.capacity()) {
        pending.insert(pending.end(), _pendingFirstFrame.begin(), _pendingFirstFrame.end());
        _pendingFirstFrame.swap(pending);
    }
}

namespace {
template <class Fn>
void WalkHookList(std::vector<Component*>& list, Fn&& call) {
    const std::size_t count = list.size(); // components added during the walk wait for the next frame
    // Goes by index because a hook may add components and so move the list's storage.
    // DestroyComponentNow leaves a null in place of a destroyed component, hence the test below.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component) {
            call(*component);
        }
    }
}
} // namespace

void World::RunPhysicsStep() {
    WalkHookList(_physicsList, [this](Component& c) {
        if (c._participating && c._firstFrameDone) {
            Guard(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); });
        }
    });
}

void World::RunFrame() {
    WalkHookList(_frameList, [this](Component& c) {
        if (c._participating && c._firstFrameDone) {
            Guard(c, "OnFrame", [&] { c.OnFrame(); });
        }
    });
}

void World::RunAfterFrame() {
    WalkHookList(_afterFrameList, [this](Component& c) {
        if (c._participating && c._firstFrameDone) {
            Guard(c, "OnAfterFrame", [&] { c.OnAfterFrame(); });
        }
    });
}

void World::LogHookError(Component& component, const char* hook, const char* what) {
    Log::Error(fmt::format("{} in {}.{}: {}", component.Object().Name(), component.TypeName(), hook, what),
               component.Object().Name());
}

} // namespace Kiln

namespace Kiln {

// --- activation -------------------------------------------------------------------------------------

void World::RefreshActiveInHierarchy(SceneObject& object, bool parentActive,
                                     std::vector<SceneObject*>& changed) {
    const bool active = parentActive && object._activeSelf && !object._isTemplate;
    if (active != object._activeInHierarchy) {
        object._activeInHierarchy = active;
        changed.push_back(&object);
    }
    for (Transform* child : object._transform._children) {
        RefreshActiveInHierarchy(child->Object(), active, changed);
    }
}

void World::ActiveChanged(SceneObject& object) {
    // In a user batch the object is noted for EndBatch. During a plain copy nothing needs noting,
    // because FinishCopy activates the whole copy.
    if (_batching > 0) {
        if (_userBatches > 0) {
            _batchObjects.push_back(object._id);
        }
        return;
    }
    const SceneObject* parent = object.Parent();
    const ScratchLease scratch(*this);
    std::vector<SceneObject*>& changed = (*scratch).walk;
    RefreshActiveInHierarchy(object, parent ? parent->_activeInHierarchy : true, changed);
    std::vector<SceneObject*>& activated = (*scratch).changed;
    // Objects that went inactive get their OnDisable calls during this pass; those that became
    // active are gathered and brought to life after it.
    for (SceneObject* o : changed) {
        if (o->_activeInHierarchy) {
            activated.push_back(o);
            continue;
        }
        for (auto& component : o->_components) {
            if (component->_participating) {
                EndParticipating(*component);
                for (WorldListener* listener : _listeners) {
                    listener->ComponentDeactivated(*component);
                }
            }
        }
    }
    RunCreation(activated);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _world->ActiveChanged(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    _world->EnabledChanged(*this);
}

void World::EnabledChanged(Component& component) {
    // The flag alone is enough here: RunCreation reads it once the object becomes active.
    if (!component._created || !component._object->_activeInHierarchy) {
        return; // takes effect when the object is activated
    }
    if (component._enabled && !component._participating) {
        BeginParticipating(component);
    } else if (!component._enabled && component._participating) {
        EndParticipating(component);
    }
}

bool Component::IsActiveAndEnabled() const {
    // True from just before OnEnable until just before OnDisable, so an enabled component on an
    // inactive object reads false.
    return _participating;
}

// Keeps the root list equal to the parentless objects that are not templates; an object that
// becomes a root goes to its end. Activation follows, because the new parent may be active where
// the old one was not, or the reverse.
void World::ParentChanged(SceneObject& object) {
    auto root = std::find(_roots.begin(), _roots.end(), &object);
    const bool isRoot = object._transform._parent == nullptr;
    if (isRoot && root == _roots.end() && !object._isTemplate) {
        _roots.push_back(&object);
    } else if (!isRoot && root != _roots.end()) {
        _roots.erase(root);
    }
    ActiveChanged(object);
    for (WorldListener* listener : _listeners) {
        listener->ParentChanged(object);
    }
}

void SceneObject::ParentChanged() {
    _world->ParentChanged(*this);
}

int World::RootIndex(const SceneObject& object) const {
    const auto it = std::find(_roots.begin(), _roots.end(), &object);
    // Top-level templates are kept in a list of their own and give -1.
    return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}
int SceneObject::RootIndex() const {
    return _world->RootIndex(*this);
}

SceneObject* SceneObject::Parent() const {
    return _transform.Parent() ? &_transform.Parent()->Object() : nullptr;
}

SceneObject::SceneObject(Kiln::World& world, std::string name)
    : _world(&world), _name(std::move(name)), _transform(*this) {}
// Defined here because deleting the components needs their complete type, which the header only
// declares.
SceneObject::~SceneObject() = default;

Transform& Component::Transform() const {
    return _object->Transform();
}
std::string_view Component::TypeName() const {
    return _type->name;
}

// --- copying ----------------------------------------------------------------------------------------

namespace {
std::uint64_t ReuseKey(SlotId id) {
    // Index 3 with generation 2 gives 0x0000000300000002. With the generation in the key, a
    // template that later takes the same slot does not find this one's bin.
    return (std::uint64_t{id.index} << 32) | id.generation;
}
} // namespace

// The components the copy is made with: the original's that are not going and can be made by type.
bool World::MatchesTemplate(const SceneObject& object, const SceneObject& original) const {
    std::size_t next = 0;
    for (const auto& component : original._components) {
        if (component->_destroyQueued || !component->_type->create) {
            continue;
        }
        if (next >= object._components.size() || object._components[next]->_type != component->_type) {
            return false;
        }
        ++next;
    }
    return next == object._components.size();
}

// Takes the storage put back last and places it as a live object. Its components have no slots
// yet: CopyHierarchy registers them, in the same order in which they were matched here.
SceneObject* World::ReuseCopyOf(const SceneObject& original, Transform* parent) {
    const auto bin = _reusable.find(ReuseKey(original._id));
    if (bin == _reusable.end()) {
        return nullptr;
    }
    KeptCopies& kept = bin->second;
    while (!kept.storage.empty()) {
        std::unique_ptr<SceneObject> owned = std::move(kept.storage.back());
        kept.storage.pop_back();
        if (MatchesTemplate(*owned, original)) { // else the template changed since: the storage goes
            // The name is set here because releasing the storage leaves the old one, and
            // CopyHierarchy does not write it for a reused object.
            owned->_name = original._name;
            return &PlaceObject(std::move(owned), parent, false);
        }
        --kept.made;
    }
    return nullptr;
}

// The count covers storage in the bin and storage in use by living copies, so the bin has room for
// all of it to come back and destroying a copy need not grow the bin. Room at least doubles: with
// a capacity of 4, a fifth copy reserves 8.
void World::NoteStorageMade(KeptCopies& kept, std::size_t count) {
    kept.made += count;
    if (kept.storage.capacity() < kept.made) {
        kept.storage.reserve(std::max(kept.made, 2 * kept.storage.capacity()));
    }
}

void World::NoteStorageGone(SlotId original) {
    const auto bin = _reusable.find(ReuseKey(original));
    // The bin goes with its template, so a copy that outlives the template finds nothing to count
    // down.
    if (bin != _reusable.end() && bin->second.made > 0) {
        --bin->second.made;
    }
}

namespace {
// Counts components that a copy leaves out as well, so the result is an upper bound for one copy.
void CountHierarchy(const SceneObject& object, std::size_t& objects, std::size_t& components) {
    ++objects;
    components += object.Components().size();
    for (const Transform* child : object.Transform().Children()) {
        CountHierarchy(child->Object(), objects, components);
    }
}
} // namespace

// Makes storage ahead of time so that later copies of a template allocate less. It does nothing
// for an ordinary object, whose copies do not use the bins.
void World::ReserveCopies(const SceneObject& original, std::size_t count) {
    if (!original._isTemplate) {
        return;
    }
    std::size_t components = 0;
    std::size_t hooked = 0;
    const std::size_t objects = ReserveNodeCopies(original, count, components, hooked);
    // The lists that copies enter grow with them; room for these copies too.
    _objects.reserve(_objects.size() + objects);
    _freeObjects.reserve(_objects.capacity());
    _components.reserve(_components.size() + components);
    _freeComponents.reserve(_components.capacity());
    _roots.reserve(_roots.size() + objects); // a copy's children may be let go as roots of their own
    _destroyQueue.reserve(_destroyQueue.size() + objects);
    // Both lists get the same room because FlushQueues swaps them.
    _flushingObjects.reserve(_destroyQueue.capacity());
    _pendingFirstFrame.reserve(_pendingFirstFrame.size() + components);
    for (auto* list : {&_frameList, &_afterFrameList, &_physicsList}) {
        // Each list gets room for all the new components with a frame hook, whichever hook that
        // is, so the reserve is an upper bound.
        list->reserve(list->size() + hooked);
    }
    // And the working lists of a copy made outside of any other.
    if (_copyScratch.empty()) {
        _copyScratch.push_back(std::make_unique<CopyScratch>());
    }
    CopyScratch& scratch = *_copyScratch.front();
    std::size_t perCopy = 0;
    std::size_t componentsPerCopy = 0;
    CountHierarchy(original, perCopy, componentsPerCopy);
    scratch.remap.Reserve(perCopy, componentsPerCopy);
    scratch.pairs.reserve(componentsPerCopy);
    scratch.walk.reserve(perCopy);
    scratch.changed.reserve(perCopy);
}

// Makes the storage of one template object for the copies short of `count`; returns the objects made.
std::size_t World::ReserveNodeCopies(const SceneObject& original, std::size_t count, std::size_t& components,
                                     std::size_t& hooked) {
    KeptCopies& kept = _reusable[ReuseKey(original._id)];
    std::vector<std::unique_ptr<SceneObject>>& bin = kept.storage;
    const RefRemap noRemap;
    std::size_t made = 0;
    // Tops the bin up instead of adding to it: with 4 in the bin and a count of 10, 6 are made for
    // this node and the recursion does the same for each child.
    if (bin.size() < count) {
        NoteStorageMade(kept, count - bin.size());
    }
    while (bin.size() < count) {
        // Such an object has no slot and no id and is not in the hierarchy; PlaceObject gives it
        // all three when it is first used.
        std::unique_ptr<SceneObject> object(new SceneObject(*this, original._name));
        object->_copiedFrom = original._id;
        object->_transform._children.reserve(original._transform._children.size());
        for (const auto& component : original._components) {
            if (component->_destroyQueued || !component->_type->create) {
                continue;
            }
            std::unique_ptr<Component> storage = component->_type->create();
            // The template's field values give the storage the size the copies' values need.
            component->_type->copyFields(*component, *storage, noRemap);
            // MatchesTemplate reads the type, and this component has not been through
            // RegisterComponent, which would otherwise set it.
            storage->_type = component->_type;
            storage->_destroyQueued = true; // as kept storage is
            object->_components.push_back(std::move(storage));
            hooked += (component->_type->hooks & (HookFrame | HookAfterFrame | HookPhysicsStep)) != 0;
        }
        components += object->_components.size();
        bin.push_back(std::move(object));
        ++made;
    }
    for (const Transform* child : original._transform._children) {
        made += ReserveNodeCopies(child->Object(), count, components, hooked);
    }
    return made;
}

// Builds the objects and components of a copy but not yet their field values. A field may refer to
// an object further on in the hierarchy, so the pairs are noted here and FinishCopy copies the
// fields once the remap is complete. The caller has to raise the batching count first, or Attach
// would run hooks on a half-built copy.
SceneObject& World::CopyHierarchy(const SceneObject& original, Transform* parent, CopyScratch& scratch) {
    SceneObject* reused = original._isTemplate ? ReuseCopyOf(original, parent) : nullptr;
    if (original._isTemplate && !reused) {
        NoteStorageMade(_reusable[ReuseKey(original._id)], 1);
    }
    SceneObject& copy = reused ? *reused : NewObject(original._name, parent, false);
    // An empty id marks a copy of an ordinary object, which KeepsStorage then turns down.
    copy._copiedFrom = original._isTemplate ? original._id : SlotId{};
    copy._tag = original._tag;
    copy._activeSelf = original._activeSelf;
    // Written without the setters: the transform is new or rebuilt, and all its caches are stale
    // already.
    copy._transform._localPosition = original._transform._localPosition;
    copy._transform._localRotation = original._transform._localRotation;
    copy._transform._localScale = original._transform._localScale;
    scratch.remap.AddObject(original._id, &copy);
    std::size_t next = 0;
    for (const auto& component : original._components) {
        // Has to be the same test as in MatchesTemplate, or the index into the reused components
        // would run out of step.
        if (component->_destroyQueued || !component->_type->create) {
            continue;
        }
        Component* made = nullptr;
        if (reused) {
            made = copy._components[next++].get();
            // A reused component is in its object's list already, so it is registered but not
            // attached.
            RegisterComponent(copy, *made, *component->_type);
        } else {
            made = &Attach(copy, component->_type->create(), *component->_type);
        }
        made->_enabled = component->_enabled;
        scratch.remap.AddComponent(component->_id, made);
        scratch.pairs.emplace_back(component.get(), made);
    }
    for (const Transform* child : original._transform._children) {
        if (!child->Object()._destroyQueued) {
            CopyHierarchy(child->Object(), &copy._transform, scratch);
        }
    }
    return copy;
}

SceneObject& World::Copy(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    const ScratchLease scratch(*this);
    ++_batching;
    // Built as a root and parented afterwards, so that a copy placed inside its own original is
    // not met by the walk over the original's children.
    SceneObject& copy = CopyHierarchy(original, nullptr, *scratch);
    if (parent) {
        copy._transform.SetParent(parent, worldPositionStays);
    }
    return FinishCopy(copy, parent, *scratch);
}

SceneObject& World::Copy(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
    const ScratchLease scratch(*this);
    ++_batching;
    SceneObject& copy = CopyHierarchy(original, nullptr, *scratch);
    if (parent) {
        // The local values are kept because the next step overwrites position and rotation in
        // world terms. That step converts through the parent, so the parent has to be in place
        // first; the scale stays the original's local scale.
        copy._transform.SetParent(parent, false);
    }
    copy._transform.SetPositionAndRotation(position, rotation);
    return FinishCopy(copy, parent, *scratch);
}

SceneObject& World::FinishCopy(SceneObject& copy, Transform* parent, CopyScratch& scratch) {
    for (const auto& [from, to] : scratch.pairs) {
        from->_type->copyFields(*from, *to, scratch.remap);
    }
    --_batching;
    if (parent && parent->Object()._isTemplate) {
        MarkTemplate(copy); // a copy placed inside a template is part of the template
    } else if (_userBatches == 0) {
        // In a user batch this is left to EndBatch: PlaceObject has already noted the copy's
        // objects there.
        Activate(copy, scratch);
    }
    return copy;
}

void World::MarkTemplate(SceneObject& object) {
    object._isTemplate = true;
    object._activeInHierarchy = false;
    for (Transform* child : object._transform._children) {
        MarkTemplate(child->Object());
    }
}

// The caller's lease is still held while the hooks run, so a copy made by a hook works in the next
// set of lists and leaves this one intact.
void World::Activate(SceneObject& root, CopyScratch& scratch) {
    CollectActivation(root, scratch.changed, scratch.walk);
    RunCreation(scratch.changed);
}

void World::CollectActivation(SceneObject& root, std::vector<SceneObject*>& changed) {
    std::vector<SceneObject*> walk;
    CollectActivation(root, changed, walk);
}

void World::CollectActivation(SceneObject& root, std::vector<SceneObject*>& changed,
                              std::vector<SceneObject*>& stack) {
    // Everything in a fresh copy or batch starts inactive; the walk marks what is really active, in
    // hierarchy order.
    stack.assign(1, &root);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // PlaceObject may have set the flag already, and RefreshActiveInHierarchy reports changes
        // alone. Starting from false makes it report each object that is active: for an active
        // root with a switched-off child, just the root.
        o->_activeInHierarchy = false;
        for (Transform* child : o->_transform._children) {
            stack.push_back(&child->Object());
        }
    }
    const SceneObject* parent = root.Parent();
    RefreshActiveInHierarchy(root, parent ? parent->_activeInHierarchy : true, changed);
}

void World::BeginBatch() {
    // Two counts, because copies raise the second one too: it holds activation back, while the
    // first tells whether objects have to be noted for EndBatch.
    ++_userBatches;
    ++_batching;
}

void World::EndBatch() {
    // A call without a matching BeginBatch is ignored, and of nested batches the outermost one
    // activates.
    if (_userBatches == 0) {
        return;
    }
    --_batching;
    if (--_userBatches > 0) {
        return;
    }
    std::vector<SlotId> made;
    // Taken out before any hook runs, so that a batch opened by a hook starts with an empty list.
    made.swap(_batchObjects);
    std::vector<SceneObject*> roots;
    for (SlotId id : made) {
        SceneObject* object = ResolveObject(id);
        const SceneObject* parent = object ? object->Parent() : nullptr;
        // Keeps the topmost objects, as the walk from each reaches those below it. If a batch made
        // A, B under A, and C under an older object, the roots are A and C. Objects destroyed
        // meanwhile no longer resolve and drop out.
        if (object && !object->_isTemplate &&
            (!parent || ResolveObject(parent->_id) == nullptr ||
             std::find(made.begin(), made.end(), parent->_id) == made.end())) {
            roots.push_back(object);
        }
    }
    std::vector<SceneObject*> changed;
    for (SceneObject* root : roots) {
        // An object may have been noted more than once, for instance when it was created and then
        // re-parented; this keeps an active one from being listed twice.
        if (std::find(changed.begin(), changed.end(), root) == changed.end()) {
            CollectActivation(*root, changed);
        }
    }
    RunCreation(changed);
}

// --- destruction ------------------------------------------------------------------------------------

void World::Destroy(SceneObject& object) {
    if (!object._destroyQueued) {
        object._destroyQueued = true;
        _destroyQueue.push_back(&object);
    }
}

void World::Destroy(Component& component) {
    if (!component._destroyQueued) {
        component._destroyQueued = true;
        // Queued by id, because the component may go together with its object before its turn
        // comes; the id then resolves to nothing.
        _componentDestroyQueue.push_back(component._id);
    }
}

void World::FlushDestroyed() {
    // The queues are swapped with lists kept for the purpose, so that both keep their storage; a flush
    // started from inside a flush (by a destruction step) takes lists of its own.
    if (_flushing) {
        std::vector<SceneObject*> objects;
        std::vector<SlotId> components;
        FlushQueues(objects, components);
    } else {
        _flushing = true;
        FlushQueues(_flushingObjects, _flushingComponents);
        _flushing = false;
    }
    CompactHookLists();
}

void World::FlushQueues(std::vector<SceneObject*>& objects, std::vector<SlotId>& components) {
    // Destruction hooks may queue more, so this goes on until both queues are empty. The lists
    // passed in have to be empty, since the swap makes them the queues that those hooks add to.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        components.swap(_componentDestroyQueue);
        for (SlotId id : components) {
            if (Component* component = ResolveComponent(id)) {
                DestroyComponentNow(*component);
            }
        }
        components.clear();
        objects.swap(_destroyQueue);
        for (SceneObject* object : objects) {
            DestroyNow(*object);
        }
        objects.clear();
    }
}

void World::DestroyImmediately(SceneObject& object) {
    // Marked first, so that a Destroy call for this object from its own hooks does not queue it.
    object._destroyQueued = true;
    DestroyNow(object);
    CompactHookLists();
}

// Takes an object apart from the bottom up: children last to first, then components, then its
// links, and its slot at the end. References to the object therefore still resolve while its
// components' hooks run.
void World::DestroyNow(SceneObject& object) {
    // Children first, so that each object leaves its parent's list before the parent goes.
    while (!object._transform._children.empty()) {
        SceneObject& child = object._transform._children.back()->Object();
        child._destroyQueued = true;
        DestroyNow(child);
    }
    bool keepStorage = false;
    if (KeepsStorage(object)) {
        keepStorage = DestroyComponentsKeepingStorage(object);
    } else {
        while (!object._components.empty()) {
            DestroyComponentNow(*object._components.back());
        }
    }
    object._transform.DetachFromParent();
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &object), _roots.end());
    if (object._isTemplate) {
        _templates.erase(std::remove(_templates.begin(), _templates.end(), &object), _templates.end());
        _reusable.erase(ReuseKey(object._id)); // nothing copies it any more
    }
    if (!keepStorage && !object._isTemplate && object._copiedFrom.generation != 0) {
        NoteStorageGone(object._copiedFrom);
    }
    ReleaseObjectSlot(object._id, keepStorage);
}

// A copy of a template that still has the components it was made with.
bool World::KeepsStorage(const SceneObject& object) const {
    if (object._isTemplate || object._copiedFrom.generation == 0) {
        return false;
    }
    const SceneObject* original = ResolveObject(object._copiedFrom);
    return original && original->_isTemplate && MatchesTemplate(object, *original);
}

// Destroys every component as usual but keeps its storage, turned into a new component. False when a
// destruction step added components meanwhile: those go as usual, and the object's storage with them.
bool World::DestroyComponentsKeepingStorage(SceneObject& object) {
    const std::size_t count = object._components.size();
    // Kept components stay in the list, so the indexes hold while it counts down. Starting with 2
    // components, one added by a hook lands at index 2, is destroyed by the loop below and makes
    // the result false.
    for (std::size_t i = count; i-- > 0;) {
        DestroyComponentNow(*object._components[i], true);
    }
    bool kept = true;
    while (object._components.size() > count) {
        kept = false;
        DestroyComponentNow(*object._components.back());
    }
    return kept;
}

// The order matters: OnDisable, OnDestroy and the listeners come while the component's id still
// resolves; then it leaves the frame lists and its slot. A component that was not created gets no
// OnDestroy.
void World::DestroyComponentNow(Component& component, bool keepStorage) {
    if (component._participating) {
        EndParticipating(component);
    }
    if (component._created) {
        Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    for (WorldListener* listener : _listeners) {
        listener->ComponentDestroyed(component);
    }
    const std::pair<std::uint32_t, std::vector<Component*>*> lists[] = {
        {HookFrame, &_frameList}, {HookAfterFrame, &_afterFrameList}, {HookPhysicsStep, &_physicsList}};
    for (const auto& [hook, list] : lists) {
        if (!(component._type->hooks & hook)) {
            continue; // never entered in that list: no need to search it
        }
        const auto it = std::find(list->begin(), list->end(), &component);
        if (it != list->end()) {
            *it = nullptr;
            _hookListsDirty = true;
        }
    }
    ComponentSlot& slot = _components[component._id.index];
    slot.component = nullptr;
    ++slot.generation;
    _freeComponents.push_back(component._id.index);
    if (keepStorage) {
        // The type is held separately because the component is rebuilt in place and needs it set
        // again, for MatchesTemplate to compare.
        const ComponentType& type = *component._type;
        type.recreate(component);
        component._type = &type;
        component._destroyQueued = true; // lookups on the dying object skip it
        return;
    }
    auto& owned = component._object->_components;
    const auto it =
        std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    owned.erase(it); // deletes the component
}

// Ends the object's identity in either case: the generation moves on and the index becomes free,
// even if the object itself goes into the bin for another copy.
void World::ReleaseObjectSlot(SlotId id, bool keepStorage) {
    ObjectSlot& slot = _objects[id.index];
    if (keepStorage) {
        SceneObject& object = *slot.object;
        // Back to the state of a new object; the hierarchy list keeps its storage, and the placement
        // stamp moves on, so that nothing takes the next copy's placement for this one's.
        std::vector<Transform*> children = std::move(object._transform._children);
        children.clear();
        const std::uint64_t stamp = object._transform._placementStamp;
        std::destroy_at(&object._transform);
        std::construct_at(&object._transform, object);
        object._transform._children = std::move(children);
        // A new transform would start at stamp 1 again. If the last copy ended at stamp 7, the
        // next one starts at 8, so a value kept for stamp 7 is not taken as current.
        object._transform._placementStamp = stamp + 1;
        object._tag = "Untagged";
        object._activeSelf = true;
        object._activeInHierarchy = false;
        object._destroyQueued = false;
        _reusable[ReuseKey(object._copiedFrom)].storage.push_back(std::move(slot.object));
    }
    slot.object.reset();
    ++slot.generation;
    _freeObjects.push_back(id.index);
    --_liveObjects;
}

// Removes the nulls in one pass over each list and keeps the order of the rest, so hooks go on
// running in order of registration.
void World::CompactHookLists() {
    if (!_hookListsDirty) {
        return;
    }
    for (auto* list : {&_frameList, &_afterFrameList, &_physicsList}) {
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    }
    _hookListsDirty = false;
}

// Destroys the live objects and leaves templates that were not queued. It loops until no root is
// left, so roots created by destruction hooks go too.
void World::Clear() {
    FlushDestroyed(); // what is already queued (templates too) goes first
    while (!_roots.empty()) {
        Destroy(*_roots.back());
        DestroyNow(*_roots.back());
    }
    // Destroy put pointers to the roots in this queue, and DestroyNow has already dealt with them.
    _destroyQueue.clear();
    CompactHookLists();
}

// --- finding, systems, listeners --------------------------------------------------------------------

namespace {
template <class Fn>
bool VisitActive(SceneObject& object, Fn&& fn) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    if (fn(object)) {
        return true;
    }
    for (Transform* child : object.Transform().Children()) {
        if (VisitActive(child->Object(), fn)) {
            return true;
        }
    }
    return false;
}
} // namespace

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : _roots) {
        // The assignment stands in the condition on purpose: the pointer is not null, so a match
        // both records the object and stops the walk. The first match in root order and then
        // hierarchy order wins.
        if (VisitActive(*root, [&](SceneObject& o) { return o.CompareTag(tag) && (found = &o); })) {
            break;
        }
    }
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* root : _roots) {
        VisitActive(*root, [&](SceneObject& o) {
            if (o.CompareTag(tag)) {
                found.push_back(&o);
            }
            // Returning false keeps the walk going past a match.
            return false;
        });
    }
    return found;
}

SceneObject* World::FindByName(std::string_view name) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : _roots) {
        if (VisitActive(*root, [&](SceneObject& o) { return o.Name() == name && (found = &o); })) {
            break;
        }
    }
    return found;
}

// Stores the bare pointer and fills skipped slots with null, so SystemRaw gives null for a slot
// not set yet as well as for one beyond the table.
void World::SetSystemRaw(std::size_t slot, void* system) {
    if (slot >= _systems.size()) {
        _systems.resize(slot + 1, nullptr);
    }
    _systems[slot] = system;
}

void* World::SystemRaw(std::size_t slot) const {
    return slot < _systems.size() ? _systems[slot] : nullptr;
}

void World::AddListener(WorldListener& listener) {
    // Listeners are called in the order they were added, and one added twice is called twice;
    // RemoveListener takes out both entries.
    _listeners.push_back(&listener);
}
void World::RemoveListener(WorldListener& listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), &listener), _listeners.end());
}

} // namespace Kiln
