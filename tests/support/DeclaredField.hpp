// Sets a declared field (public or private) by its content name, as content loading would: for the
// settings and widget references a component keeps private.
#pragma once

#include "scene/Fields.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace TestSupport {

template <class T, class V>
void SetDeclaredField(T& component, std::string_view name, V value) {
    bool found = false;
    Kiln::ForEachField(component, [&](std::string_view fieldName, auto& member) {
        if constexpr (std::is_assignable_v<decltype(member), V>) {
            if (fieldName == name) {
                member = value;
                found = true;
            }
        }
    });
    if (!found) {
        throw std::invalid_argument("no field " + std::string(name) + " of that type");
    }
}

} // namespace TestSupport
