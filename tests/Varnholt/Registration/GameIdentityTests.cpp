// The game's identity keeps the names its saves were always found under: moving them out of the engine
// must not move anyone's data.
#include "Varnholt/Registration/GameIdentity.hpp"

#include "services/AttributionToken.hpp"
#include "storage/DataDirectory.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using Kiln::DataDirectory;
using Varnholt::GameIdentity;

// Checks the identity's names by the results they lead to: the data directory and the attribution
// token are resolved through lookups that replace the process environment, so the machine's own
// variables cannot change the outcome.
TEST(GameIdentity, FindsTheDataWhereItAlwaysWas) {
    using Environment = std::map<std::string, std::string, std::less<>>;
    // The order is the precedence. The first two cases set HOME as well, to show that it loses:
    // the game's own variable is used as it stands, while the other two get the game's folder
    // appended.
    const std::pair<Environment, const char*> cases[] = {
        {{{"VARNHOLT_DATA_DIR", "/env"}, {"HOME", "/home/ann"}}, "/env"},
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/varnholt"},
        {{{"HOME", "/home/ann"}}, "/home/ann/.local/share/varnholt"},
    };
    for (const auto& [given, expected] : cases) {
        const Environment& environment = given;
        // An unset variable is nullopt, not an empty string. Finding by string_view without
        // building a string needs the map's std::less<>.
        const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(name);
            return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        EXPECT_EQ(DataDirectory::Resolve({}, GameIdentity(), lookup), std::filesystem::path(expected));
    }
    EXPECT_EQ(GameIdentity().storeKeyPrefix, "varnholt.") << "the browser's saved keys";
    EXPECT_EQ(GameIdentity().title, "Varnholt");
}

TEST(GameIdentity, TheAttributionTokenIsTheBuildsUnlessItsVariableIsSet) {
    EXPECT_TRUE(Kiln::AttributionToken::IsWellFormed(GameIdentity().attributionToken));
    std::string asked;
    // Answers alike for every name, so only the recorded name shows which variable was asked for.
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
        asked = name;
        return "zzzz00001111";
    };
    EXPECT_EQ(Kiln::AttributionToken::Resolve(GameIdentity(), lookup), "zzzz00001111");
    EXPECT_EQ(asked, "VARNHOLT_ATTRIBUTION_TOKEN");
    // With no lookup at all, the build's token is used.
    EXPECT_EQ(Kiln::AttributionToken::Resolve(GameIdentity(), nullptr), GameIdentity().attributionToken);
}

} // namespace
