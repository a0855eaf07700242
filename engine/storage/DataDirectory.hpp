// Where the player's data lives. The first of these that is set wins:
//   1. the override the program was given (its command-line option),
//   2. the environment variable the application names (ApplicationIdentity::dataDirectoryVariable),
//   3. $XDG_DATA_HOME/<data folder> (only an absolute XDG_DATA_HOME counts, as the XDG rules say),
//   4. $HOME/.local/share/<data folder>,
// where the data folder is the application's (ApplicationIdentity::dataFolder); an application without
// one stops after step 2.
// An empty value counts as unset. When nothing is set the result is empty, and the store opened on it
// keeps its values in memory. The environment is passed in, so the rules are testable without touching
// the process environment.
#pragma once

#include "core/ApplicationIdentity.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Kiln {

class DataDirectory {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

    // An empty override means none was given.
    static std::filesystem::path Resolve(const std::filesystem::path& override,
                                         const ApplicationIdentity& app,
                                         const EnvironmentLookup& environment);
    // Resolve() over this process's environment.
    static std::filesystem::path Resolve(const std::filesystem::path& override,
                                         const ApplicationIdentity& app);

    static std::optional<std::string> ProcessEnvironment(std::string_view name);
};

} // namespace Kiln
