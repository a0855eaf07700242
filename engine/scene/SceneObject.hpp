// A scene object: a name, a tag, an active flag, a transform (which holds the hierarchy) and an ordered
// list of components. Owned by the world; reached across frames through ObjectRef.
#pragma once

#include "scene/Ref.hpp"
#include "scene/Transform.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Kiln {

class Component;
class ComponentType;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsTemplate() const { return _isTemplate; }
    // Destruction waits for the end of the frame, and until then references still resolve to the
    // object; this flag tells it apart meanwhile.
    bool IsDestroyQueued() const { return _destroyQueued; }

    // Inside the class, Transform and World name these accessors, so the types have to be written
    // with Kiln:: in front.
    Kiln::Transform& Transform() { return _transform; }
    const Kiln::Transform& Transform() const { return _transform; }
    Kiln::World& World() const { return *_world; }
    SceneObject* Parent() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Adding a component may reallocate the vector and invalidate iterators over it, but component
    // addresses hold, as each is allocated separately.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    // Transform::SetParent calls ParentChanged, and Transform::SiblingIndex calls RootIndex for an
    // object without a parent.
    friend class Transform;
    friend SlotId Detail::IdOf(const SceneObject&);
    friend Kiln::World* Detail::WorldOf(const SceneObject&);
    SceneObject(Kiln::World& world, std::string name);
    void ParentChanged();
    int RootIndex() const;
    template <class T>
    T* FindInSubtree(bool includeInactive) const;

    Kiln::World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    SlotId _id;
    SlotId _copiedFrom; // the template object this is a copy of, if any: its storage may serve it again
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _destroyQueued = false;
    Kiln::Transform _transform;
    // Declared last, so components still held when the destructor body ends are destroyed before
    // the transform and the names.
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace Kiln
