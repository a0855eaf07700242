#include "services/AttributionToken.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Kiln {

std::optional<std::string> AttributionToken::ProcessEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string AttributionToken::Resolve(const ApplicationIdentity& app, const EnvironmentLookup& lookup) {
    if (lookup && !app.attributionTokenVariable.empty()) {
        if (std::optional<std::string> value = lookup(app.attributionTokenVariable);
            value && !value->empty()) {
            return *value;
        }
    }
    return app.attributionToken;
}

bool AttributionToken::IsWellFormed(std::string_view token) {
    return token.size() == Length && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::string AttributionToken::Masked(std::string_view token) {
    // FNV-1a over a fixed key and then the token, with a final mix so that every bit of the token
    // reaches the few bits kept; the key keeps a table of a plain public hash from matching it.
    constexpr std::string_view FingerprintKey = "kiln.attribution.fingerprint";
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::string_view part : {FingerprintKey, token}) {
        for (const char c : part) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(hash >> 48));
    return std::string("****#") + digits;
}

} // namespace Kiln
