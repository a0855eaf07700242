// Content names of component types. Each library registers its types once at start-up; registering a
// type is also where its field loading is bound, so the JSON reading of every component is compiled in
// the registering sources only, never in every source that sees the world.
#pragma once

#include "scene/ComponentType.hpp"
#include "scene/FieldJson.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln {

class ComponentRegistry {
public:
    using LoadFieldsFn = void (*)(Component& to, const Json& fields, FieldLoadContext& context);

    template <class T>
    void Register() {
        Add(TypeOf<T>(), [](Component& to, const Json& fields, FieldLoadContext& context) {
            LoadDeclaredFields(static_cast<T&>(to), fields, context);
        });
    }
    void Add(const ComponentType& type, LoadFieldsFn loadFields);
    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Sets a component's declared fields from content; its type must be registered here.
    void LoadFields(Component& component, const Json& fields, FieldLoadContext& context) const;

private:
    struct Entry {
        const ComponentType* type = nullptr;
        LoadFieldsFn loadFields = nullptr;
    };
    std::map<std::string, Entry, std::less<>> _types;
};

} // namespace Kiln
