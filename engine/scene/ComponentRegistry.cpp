/*
 * Keeps a name-ordered table from content name to type description and field loader.
 */
#include "scene/ComponentRegistry.hpp"

#include "scene/Component.hpp"

namespace Kiln {

void ComponentRegistry::Add(const ComponentType& type, LoadFieldsFn loadFields) {
    // Adding a name again replaces its entry. Only the description's address is kept, so it must
    // outlive the registry, as TypeOf's statics do.
    _types[type.name] = {&type, loadFields};
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.type;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _types) {
        names.push_back(name);
    }
    return names;
}

void ComponentRegistry::LoadFields(Component& component, const Json& fields,
                                   FieldLoadContext& context) const {
    const ComponentType& type = component.Type();
    const auto it = _types.find(type.name);
    // Comparing addresses also refuses a different type with the same name, which the loader's
    // static_cast would misread.
    if (it == _types.end() || it->second.type != &type) {
        context.Fail("component type \"" + type.name + "\" is not registered for content");
    }
    it->second.loadFields(component, fields, context);
}

} // namespace Kiln
