/*
 * Walks a fixed list of candidates and returns the first usable one, without creating or checking
 * a folder. NonEmpty filters each environment value, so one that is set but empty falls through to
 * the next candidate. The one-argument Resolve supplies the real process environment as the
 * lookup.
 */
#include "storage/DataDirectory.hpp"

#include <cstdlib>

namespace Kiln {
namespace {

constexpr std::string_view AppFolder = "varnholt";

std::optional<std::string> NonEmpty(const DataDirectory::EnvironmentLookup& environment,
                                    std::string_view name) {
    auto value = environment(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& override,
                                             const EnvironmentLookup& environment) {
    if (!override.empty()) {
        return override;
    }
    // Used as given, without AppFolder: /tmp/x stays /tmp/x, while an XDG_DATA_HOME of /tmp/x
    // gives /tmp/x/varnholt.
    if (auto explicitDir = NonEmpty(environment, "VARNHOLT_DATA_DIR")) {
        return *explicitDir;
    }
    if (auto xdgDataHome = NonEmpty(environment, "XDG_DATA_HOME")) {
        const std::filesystem::path base = *xdgDataHome;
        // A relative value is passed over and HOME is tried next.
        if (base.is_absolute()) {
            return base / AppFolder;
        }
    }
    if (auto home = NonEmpty(environment, "HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / AppFolder;
    }
    return {};
}

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& override) {
    return Resolve(override, ProcessEnvironment);
}

std::optional<std::string> DataDirectory::ProcessEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace Kiln
