// The attribution app token setting. Its value is the application's default (its identity's
// attributionToken, a build setting of the application), unless the environment variable the application
// names (attributionTokenVariable) is set and not empty.
// A token has exactly 12 characters, each a lowercase ASCII letter or a digit. It is a secret: only its
// masked form may appear in files or logs, and that shows none of its characters, only a short keyed
// fingerprint ("****#1a2b") that tells two tokens apart (one pair in 65,536 looks alike) while saying
// too little about either to narrow a guess.
#pragma once

#include "core/ApplicationIdentity.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Kiln {

class AttributionToken {
public:
    static constexpr std::size_t Length = 12;

    // Reads an environment variable; injected so that tests need not touch the process environment.
    using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
    static std::optional<std::string> ProcessEnvironment(std::string_view name);

    static std::string Resolve(const ApplicationIdentity& app,
                               const EnvironmentLookup& lookup = ProcessEnvironment);

    static bool IsWellFormed(std::string_view token);
    // "****#" and four hexadecimal digits of the token's keyed hash.
    static std::string Masked(std::string_view token);
};

} // namespace Kiln
