// References to scene objects and components that know when their target is gone.
//
// A reference is a slot index plus a generation, resolved through the world that owns the target. Once
// the target is destroyed (at the end of the frame in which it was destroyed) its slot's generation moves
// on and every reference to it reads as none. Nothing outside the world keeps a raw pointer to a scene
// object or component across frames; hold one of these instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Kiln {

class World;
class SceneObject;
class Component;

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live slot

    friend constexpr bool operator==(const SlotId&, const SlotId&) = default;
};

namespace Detail {
// The id goes as its two numbers: the web build's link-time optimisation could not inline a call that
// passes the struct by value, and references are resolved everywhere, every frame.
SceneObject* ResolveObject(const World* world, std::uint32_t index, std::uint32_t generation);
Component* ResolveComponent(const World* world, std::uint32_t index, std::uint32_t generation);
SlotId IdOf(const SceneObject& object);
SlotId IdOf(const Component& component);
World* WorldOf(const SceneObject& object);
World* WorldOf(const Component& component);
} // namespace Detail

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const SceneObject* object) {
        if (object) {
            _world = Detail::WorldOf(*object);
            _id = Detail::IdOf(*object);
        }
    }

    SceneObject* Get() const {
        return _world ? Detail::ResolveObject(_world, _id.index, _id.generation) : nullptr;
    }
    SceneObject* operator->() const { return Get(); }
    SceneObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    SlotId Id() const { return _id; }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a._id == b._id && a._world == b._world;
    }

private:
    World* _world = nullptr;
    SlotId _id;
};

template <class T>
class Ref {
public:
    using element_type = T;
    using ComponentRefTag = void;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) { Assign(component); }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) { Assign(other.Get()); }

    T* Get() const {
        return _world ? static_cast<T*>(Detail::ResolveComponent(_world, _id.index, _id.generation))
                      : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    SlotId Id() const { return _id; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id && a._world == b._world; }

private:
    void Assign(T* component) {
        if (component) {
            _world = Detail::WorldOf(*component);
            _id = Detail::IdOf(*component);
        } else {
            _world = nullptr;
            _id = {};
        }
    }

    World* _world = nullptr;
    SlotId _id;
};

} // namespace Kiln
