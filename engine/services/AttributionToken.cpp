/*
 * Picks the token text, checks its form and shortens it for display. Resolve does not check the
 * form, so a malformed override is returned as it is.
 */
#include "services/AttributionToken.hpp"

#include <algorithm>
#include <cstdlib>

// The build sets the real default; this one keeps builds without the setting working.
#ifndef VARNHOLT_ATTRIBUTION_TOKEN
#define VARNHOLT_ATTRIBUTION_TOKEN "k3v9x2m4q8w1"
#endif

namespace Kiln {

std::optional<std::string> AttributionToken::ProcessEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string_view AttributionToken::BuildDefault() {
    return VARNHOLT_ATTRIBUTION_TOKEN;
}

std::string AttributionToken::Resolve(const EnvironmentLookup& lookup) {
    // Calling an empty std::function would throw, so an empty lookup goes straight to the build
    // default.
    if (lookup) {
        if (std::optional<std::string> value = lookup(VariableName); value && !value->empty()) {
            return *value;
        }
    }
    return std::string(BuildDefault());
}

bool AttributionToken::IsWellFormed(std::string_view token) {
    return token.size() == Length && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::string AttributionToken::Masked(std::string_view token) {
    // With 7 characters, the four shown would be more than half of the token; with fewer than 2,
    // size() - 2 below would wrap around.
    if (token.size() < 8) {
        return "****";
    }
    return std::string(token.substr(0, 2)) + "****" + std::string(token.substr(token.size() - 2));
}

} // namespace Kiln
