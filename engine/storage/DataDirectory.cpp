/*
 * Picks the player's data folder by trying each source in turn and returning at the first usable
 * one. The environment is reached only through the lookup passed in, and the shorter overload
 * supplies the real one.
 */
#include "storage/DataDirectory.hpp"

#include <cstdlib>

namespace Kiln {
namespace {

std::optional<std::string> NonEmpty(const DataDirectory::EnvironmentLookup& environment,
                                    std::string_view name) {
    if (name.empty()) {
        return std::nullopt; // the application names no such variable
    }
    // The lookup must hold a function: calling an empty std::function throws.
    auto value = environment(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& override,
                                             const ApplicationIdentity& app,
                                             const EnvironmentLookup& environment) {
    if (!override.empty()) {
        return override;
    }
    // Taken as it stands, without the application's folder added, unlike the two results below.
    if (auto explicitDir = NonEmpty(environment, app.dataDirectoryVariable)) {
        return *explicitDir;
    }
    if (app.dataFolder.empty()) {
        return {};
    }
    const std::filesystem::path appFolder = app.dataFolder;
    if (auto xdgDataHome = NonEmpty(environment, "XDG_DATA_HOME")) {
        const std::filesystem::path base = *xdgDataHome;
        // A relative value is passed over, not treated as an error, so the search goes on to HOME.
        if (base.is_absolute()) {
            return base / appFolder;
        }
    }
    if (auto home = NonEmpty(environment, "HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / appFolder;
    }
    return {};
}

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& override,
                                             const ApplicationIdentity& app) {
    return Resolve(override, app, ProcessEnvironment);
}

std::optional<std::string> DataDirectory::ProcessEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a string_view doesn't promise, hence the temporary
    // copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace Kiln
