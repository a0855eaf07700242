/*
 * Reduces a compiler's type name to its last part, so "Kiln::Mover" becomes "Mover".
 */
#include "scene/ComponentType.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace Kiln {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; freeing null after a failure does nothing.
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace Kiln
