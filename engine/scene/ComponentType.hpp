// What the world knows of a component type: its content name, how to make one, which per-frame hooks
// it overrides (so that only those components are walked each frame), and how to copy and load its
// declared fields. TypeOf<T>() builds the description once per type; Register adds it to the registry
// under which content files name it.
#pragma once

#include "scene/Component.hpp"
#include "scene/FieldJson.hpp"
#include "scene/RefRemap.hpp"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Kiln {

class ComponentType {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::uint32_t hooks = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*copyFields)(const Component& from, Component& to, const RefRemap& remap) = nullptr;
    void (*loadFields)(Component& to, const Json& fields, FieldLoadContext& context) = nullptr;

    // Whether a component of this type is also a T (the type itself or one it derives from). The answer
    // depends on the two types only, so it is worked out with a dynamic cast once per T and then
    // remembered: components are looked up by type every frame, and a cast that fails walks the whole
    // class tree, which the web build feels most.
    template <class T>
    bool Is(Component& component) const;

private:
    template <class T>
    static constexpr char KindKey = 0; // its address stands for T

    mutable std::vector<std::pair<const void*, bool>> _kinds; // T's key, and whether this type is a T
};

template <class T>
bool ComponentType::Is(Component& component) const {
    for (const auto& [kind, is] : _kinds) {
        if (kind == &KindKey<T>) {
            return is;
        }
    }
    const bool is = dynamic_cast<T*>(&component) != nullptr;
    _kinds.emplace_back(&KindKey<T>, is);
    return is;
}

std::string ReadableTypeName(const std::type_info& type); // demangled, without namespaces

template <class T>
concept HasTypeName = requires {
    T::TypeName;
};

template <class T>
const ComponentType& TypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        if constexpr (HasTypeName<T>) {
            t.name = std::string(T::TypeName);
        } else {
            t.name = ReadableTypeName(typeid(T));
        }
        t.type = typeid(T);
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) {
            t.hooks |= HookFrame;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>) {
            t.hooks |= HookAfterFrame;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) {
            t.hooks |= HookPhysicsStep;
        }
        if constexpr (std::is_default_constructible_v<T>) {
            t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        t.copyFields = [](const Component& from, Component& to, const RefRemap& remap) {
            ForEachFieldPair(static_cast<const T&>(from), static_cast<T&>(to),
                             [&](std::string_view, const auto& f, auto& v) { CopyFieldValue(f, v, remap); });
        };
        t.loadFields = [](Component& to, const Json& fields, FieldLoadContext& context) {
            LoadDeclaredFields(static_cast<T&>(to), fields, context);
        };
        return t;
    }();
    return type;
}

// Content names of component types. Each library registers its types once at start-up.
class ComponentRegistry {
public:
    template <class T>
    void Register() {
        Add(TypeOf<T>());
    }
    void Add(const ComponentType& type);
    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, const ComponentType*, std::less<>> _types;
};

} // namespace Kiln
