// Remaps references while a hierarchy is copied: a reference to an object or component inside the
// copied hierarchy points to its copy afterwards; a reference to anything outside stays as it is.
#pragma once

#include "scene/Fields.hpp"
#include "scene/Ref.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Kiln {

class RefRemap {
public:
    void AddObject(SlotId from, SceneObject* to) { Add(_objects, from, to); }
    void AddComponent(SlotId from, Component* to) { Add(_components, from, to); }
    // Forgets every pair and keeps the storage, so that a remap reused for the next copy allocates
    // nothing once it has grown to the size of the largest copy.
    void Clear() {
        _objects.clear();
        _components.clear();
    }

    void Reserve(std::size_t objects, std::size_t components) {
        _objects.list.reserve(objects);
        _components.list.reserve(components);
    }

    SceneObject* Object(SlotId from) const { return Find(_objects, from); }
    Component* ComponentFor(SlotId from) const { return Find(_components, from); }

private:
    // Pairs are added while a hierarchy is copied and looked up afterwards, when its fields are copied:
    // a sorted list (sorted on the first lookup after an addition) needs no node per pair.
    template <class T>
    struct Pairs {
        std::vector<std::pair<std::uint64_t, T*>> list;
        bool sorted = true;
        void clear() {
            list.clear();
            sorted = true;
        }
    };

    static std::uint64_t Key(SlotId id) { return (std::uint64_t{id.index} << 32) | id.generation; }
    template <class T>
    static void Add(Pairs<T>& pairs, SlotId from, T* to) {
        pairs.list.emplace_back(Key(from), to);
        pairs.sorted = false;
    }
    template <class T>
    static T* Find(Pairs<T>& pairs, SlotId from) {
        if (!pairs.sorted) {
            std::sort(pairs.list.begin(), pairs.list.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            pairs.sorted = true;
        }
        const std::uint64_t key = Key(from);
        const auto it = std::lower_bound(pairs.list.begin(), pairs.list.end(), key,
                                         [](const auto& pair, std::uint64_t k) { return pair.first < k; });
        return it != pairs.list.end() && it->first == key ? it->second : nullptr;
    }

    mutable Pairs<SceneObject> _objects;
    mutable Pairs<Component> _components;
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
