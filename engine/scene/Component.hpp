// Components carry behaviour and data on scene objects. The world calls their hooks at fixed moments:
//   OnCreate        once, when the object is created active or first activated;
//   OnFirstFrame    once before the component's first frame, after every object created in the same
//                   batch has run OnCreate (only while enabled);
//   OnPhysicsStep   at every fixed physics step;
//   OnFrame         every frame;
//   OnAfterFrame    every frame, after every OnFrame;
//   OnEnable / OnDisable when the component starts or stops taking part (enabled and active);
//   OnDestroy       once, when the destruction takes effect at the end of the frame;
//   OnTriggerEntered / OnTriggerLeft when another collider enters or leaves a trigger volume.
// Within a batch every hook runs in hierarchy order (parent first, siblings in order). An exception
// thrown from a hook is caught by the world, logged with the object, component and hook, and the world
// carries on with the next component.
//
// A component's designer-facing data is declared once, in a static Fields() member (see
// scene/Fields.hpp); that one list drives copying, content loading and validation.
#pragma once

#include "scene/Ref.hpp"

#include <cstdint>
#include <string_view>

namespace Kiln {

class Collider;
class Transform;
class ComponentType;

enum HookBits : std::uint32_t {
    HookFrame = 1u << 0,
    HookAfterFrame = 1u << 1,
    HookPhysicsStep = 1u << 2,
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *_object; }
    Kiln::Transform& Transform() const;
    Kiln::World& World() const { return *_world; }
    std::string_view TypeName() const;
    const ComponentType& Type() const { return *_type; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Lookups on the owning object, its children and its ancestors.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    virtual void OnTriggerLeft(Collider& /*other*/) {}

private:
    friend class World;
    friend class SceneObject;
    friend SlotId Detail::IdOf(const Component&);
    friend Kiln::World* Detail::WorldOf(const Component&);

    Kiln::World* _world = nullptr;
    SceneObject* _object = nullptr;
    const ComponentType* _type = nullptr;
    SlotId _id;
    bool _enabled = true;
    bool _created = false; // OnCreate has run
    bool _firstFrameDone = false;
    bool _participating = false; // OnEnable has run without a matching OnDisable
    bool _destroyQueued = false;
};

} // namespace Kiln
