#include "storage/DataDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include <map>

namespace Kiln {
namespace {

struct DataDirectoryCase {
    const char* name;
    const char* override;
    std::map<std::string, std::string, std::less<>> environment;
    const char* expected;
};

const DataDirectoryCase Cases[] = {
    {"OverrideWinsOverEverything",
     "/opt/saves",
     {{"VARNHOLT_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
     "/opt/saves"},
    {"RelativeOverrideIsKeptAsGiven", "saves", {{"HOME", "/home/ann"}}, "saves"},
    {"VariableWinsOverXdgAndHome",
     "",
     {{"VARNHOLT_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
     "/env"},
    {"XdgDataHomeWinsOverHome", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/varnholt"},
    {"RelativeXdgDataHomeIsIgnored",
     "",
     {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/ann"}},
     "/home/ann/.local/share/varnholt"},
    {"EmptyValuesCountAsUnset",
     "",
     {{"VARNHOLT_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
     "/home/ann/.local/share/varnholt"},
    {"HomeAlone", "", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/varnholt"},
    {"NothingSetGivesNoDirectory", "", {{"HOME", ""}}, ""},
};

class DataDirectoryResolve : public testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryResolve, FirstSetSourceWins) {
    const auto& environment = GetParam().environment;
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(DataDirectory::Resolve(GetParam().override, lookup),
              std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDirectoryResolve, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<DataDirectoryCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(DataDirectory, ReadsTheProcessEnvironment) {
    const auto previous = DataDirectory::ProcessEnvironment("VARNHOLT_DATA_DIR");
    setenv("VARNHOLT_DATA_DIR", "/from/the/environment", 1);
    EXPECT_EQ(DataDirectory::Resolve({}), std::filesystem::path("/from/the/environment"));
    unsetenv("VARNHOLT_DATA_DIR");
    EXPECT_EQ(DataDirectory::ProcessEnvironment("VARNHOLT_DATA_DIR"), std::nullopt);
    if (previous) {
        setenv("VARNHOLT_DATA_DIR", previous->c_str(), 1);
    }
}

} // namespace
} // namespace Kiln
