/*
 * Turns C++ type information into short names for content files, and maps those names to component
 * descriptions that it points to but does not own.
 */
#include "scene/ComponentType.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace Kiln {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free below, which also accepts
    // the null left by a failure; the raw name is then used.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ComponentRegistry::Add(const ComponentType& type) {
    _types[type.name] = &type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : _types) {
        names.push_back(name);
    }
    return names;
}

} // namespace Kiln
