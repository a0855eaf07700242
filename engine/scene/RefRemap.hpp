// Remaps references while a hierarchy is copied: a reference to an object or component inside the
// copied hierarchy points to its copy afterwards; a reference to anything outside stays as it is.
#pragma once

#include "scene/Fields.hpp"
#include "scene/Ref.hpp"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Kiln {

// Looks up copies by the id of their original; null means the target is not part of the copy.
// Objects and components have to be added before the fields that refer to them are copied, or
// those references are taken as outside ones and keep pointing to the original.
class RefRemap {
public:
    void AddObject(SlotId from, SceneObject* to) { _objects[Key(from)] = to; }
    void AddComponent(SlotId from, Component* to) { _components[Key(from)] = to; }

    SceneObject* Object(SlotId from) const {
        const auto it = _objects.find(Key(from));
        return it == _objects.end() ? nullptr : it->second;
    }
    Component* ComponentFor(SlotId from) const {
        const auto it = _components.find(Key(from));
        return it == _components.end() ? nullptr : it->second;
    }

private:
    // Index 3 with generation 2 becomes (3 << 32) | 2. With the generation in the key, a reference
    // to an earlier occupant of a slot does not match the present one.
    static std::uint64_t Key(SlotId id) { return (std::uint64_t{id.index} << 32) | id.generation; }
    std::unordered_map<std::uint64_t, SceneObject*> _objects;
    std::unordered_map<std::uint64_t, Component*> _components;
};

template <class T>
void CopyFieldValue(const T& from, T& to, const RefRemap& remap);

// An empty reference has generation 0, which no live slot uses, so it finds no copy and stays
// empty.
inline void CopyFieldValue(const ObjectRef& from, ObjectRef& to, const RefRemap& remap) {
    SceneObject* mapped = remap.Object(from.Id());
    to = mapped ? ObjectRef(mapped) : from;
}

template <class T>
void CopyFieldValue(const Ref<T>& from, Ref<T>& to, const RefRemap& remap) {
    // The cast is unchecked: the component registered for an id must be a T, as the original was.
    Component* mapped = remap.ComponentFor(from.Id());
    to = mapped ? Ref<T>(static_cast<T*>(mapped)) : from;
}

template <class T>
void CopyFieldValue(const std::vector<T>& from, std::vector<T>& to, const RefRemap& remap) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        CopyFieldValue(from[i], to[i], remap);
    }
}

// Clearing first drops keys that only the destination had, such as those its constructor put in.
template <class K, class V>
void CopyFieldValue(const std::map<K, V>& from, std::map<K, V>& to, const RefRemap& remap) {
    to.clear();
    for (const auto& [key, value] : from) {
        CopyFieldValue(value, to[key], remap);
    }
}

// Takes the types that no overload above fits better; without declared fields, a value is simply
// assigned.
template <class T>
void CopyFieldValue(const T& from, T& to, const RefRemap& remap) {
    if constexpr (HasFields<T>) {
        to = from; // undeclared state comes along too, then references are remapped
        ForEachFieldPair(from, to,
                         [&](std::string_view, const auto& f, auto& t) { CopyFieldValue(f, t, remap); });
    } else {
        to = from;
    }
}

} // namespace Kiln
