// What the world knows of a component type: its content name, how to make one, which per-frame hooks
// it overrides (so that only those components are walked each frame), and how to copy its declared
// fields. TypeOf<T>() builds the description once per type. Loading fields from content is bound where
// the type is registered (ComponentRegistry), so that this header, which nearly every source sees
// through the world, stays free of the JSON library.
#pragma once

#include "scene/Component.hpp"
#include "scene/RefRemap.hpp"
#include "scene/TypeKindCache.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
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
    // Turns a destroyed component back into a new one in the same storage (destructor, then default
    // constructor), so that the world can keep the storage for a later copy. Set with create.
    void (*recreate)(Component& component) = nullptr;
    void (*copyFields)(const Component& from, Component& to, const RefRemap& remap) = nullptr;

    // Whether a component of this type is also a T (the type itself or one it derives from). The answer
    // depends on the two types only, so it is worked out with a dynamic cast once per T and then
    // remembered: components are looked up by type every frame, and a cast that fails walks the whole
    // class tree, which the web build feels most.
    template <class T>
    bool Is(Component& component) const;

    // Makes this the description of exactly T: its type, and the key that answers Is<T> at once.
    template <class T>
    void DescribeExactly() {
        type = typeid(T);
        _exactKind = &KindKey<T>;
    }

private:
    template <class T>
    static constexpr char KindKey = 0; // its address stands for T

    const void* _exactKind = nullptr; // the key of the type described exactly
    TypeKindCache _kinds;             // by T's key, whether this type is a T
};

template <class T>
bool ComponentType::Is(Component& component) const {
    // Most look-ups ask for the exact type, which needs no search of the remembered kinds.
    if (_exactKind == &KindKey<std::remove_cv_t<T>>) {
        return true;
    }
    if (const std::optional<bool> known = _kinds.Find(&KindKey<T>)) {
        return *known;
    }
    const bool is = dynamic_cast<T*>(&component) != nullptr;
    _kinds.Remember(&KindKey<T>, is);
    return is;
}

std::string ReadableTypeName(const std::type_info& type); // demangled, without namespaces

template <class T>
void SwapDeclaredFields(T& a, T& b) {
    if constexpr (HasFields<T>) {
        std::apply(
            [&](const auto&... info) {
                using std::swap;
                (swap(a.*(info.member), b.*(info.member)), ...);
            },
            T::Fields());
    }
}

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
        t.DescribeExactly<T>();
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
            t.recreate = [](Component& component) {
                // Every declared field is overwritten by the next copy, so their storage (a string's or a
                // list's buffer) is carried over the rebuild instead of being allocated again.
                T& typed = static_cast<T&>(component);
                T held;
                SwapDeclaredFields(typed, held);
                std::destroy_at(&typed);
                std::construct_at(&typed);
                SwapDeclaredFields(held, typed);
            };
        }
        t.copyFields = [](const Component& from, Component& to, const RefRemap& remap) {
            ForEachFieldPair(static_cast<const T&>(from), static_cast<T&>(to),
                             [&](std::string_view, const auto& f, auto& v) { CopyFieldValue(f, v, remap); });
        };
        return t;
    }();
    return type;
}

} // namespace Kiln
