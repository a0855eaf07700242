/*
 * Checks which source DataDirectory::Resolve takes the data directory from: the override, then the
 * application's own variable, then XDG_DATA_HOME, then HOME. Each table row becomes one named test
 * whose map stands in for the environment through a lookup function, so those cases do not depend
 * on the machine. Two further tests cover an application that names nothing and the real process
 * environment.
 */
#include "storage/DataDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include <map>

namespace Kiln {
namespace {

// An application's naming of its data: the rules hold whatever the names are.
ApplicationIdentity Sample() {
    ApplicationIdentity app;
    app.dataFolder = "sample";
    app.dataDirectoryVariable = "SAMPLE_DATA_DIR";
    return app;
}

struct DataDirectoryCase {
    const char* name;
    const char* override;
    // The transparent comparator lets find take the string_view passed to the lookup. With the
    // default comparator that call would not compile, as a string_view does not convert to
    // std::string implicitly.
    std::map<std::string, std::string, std::less<>> environment;
    const char* expected;
};

// The override and the application's variable name the directory itself, while the other two
// sources get the folder appended: "/env" stays "/env", but "/xdg" becomes "/xdg/sample".
const DataDirectoryCase Cases[] = {
    {"OverrideWinsOverEverything",
     "/opt/saves",
     {{"SAMPLE_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
     "/opt/saves"},
    {"RelativeOverrideIsKeptAsGiven", "saves", {{"HOME", "/home/ann"}}, "saves"},
    {"VariableWinsOverXdgAndHome",
     "",
     {{"SAMPLE_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
     "/env"},
    {"XdgDataHomeWinsOverHome", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/sample"},
    {"RelativeXdgDataHomeIsIgnored",
     "",
     {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/ann"}},
     "/home/ann/.local/share/sample"},
    {"EmptyValuesCountAsUnset",
     "",
     {{"SAMPLE_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
     "/home/ann/.local/share/sample"},
    {"HomeAlone", "", {{"HOME", "/home/ann"}}, "/home/ann/.local/share/sample"},
    {"NothingSetGivesNoDirectory", "", {{"HOME", ""}}, ""},
};

class DataDirectoryResolve : public testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryResolve, FirstSetSourceWins) {
    const auto& environment = GetParam().environment;
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = environment.find(name);
        return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(DataDirectory::Resolve(GetParam().override, Sample(), lookup),
              std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDirectoryResolve, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<DataDirectoryCase>& param) {
                             // gtest needs unique names of letters, digits and underscores here,
                             // so a case name cannot contain spaces.
                             return std::string(param.param.name);
                         });

TEST(DataDirectory, AnApplicationWithoutFolderOrVariableHasOnlyTheOverride) {
    // Answers an empty name with a path of its own and any other name with /home/ann. An empty
    // result below therefore shows that neither the unnamed variable nor a bare home directory was
    // used.
    const auto lookup = [](std::string_view name) -> std::optional<std::string> {
        return name.empty() ? std::optional<std::string>("/asked/for/no/name") : "/home/ann";
    };
    EXPECT_EQ(DataDirectory::Resolve({}, ApplicationIdentity{}, lookup), std::filesystem::path());
    EXPECT_EQ(DataDirectory::Resolve("/opt/saves", ApplicationIdentity{}, lookup),
              std::filesystem::path("/opt/saves"));
}

TEST(DataDirectory, ReadsTheProcessEnvironment) {
    // The variable belongs to the whole process, so its earlier value is put back at the end. The
    // checks are EXPECTs so that a failed one does not skip that step.
    const auto previous = DataDirectory::ProcessEnvironment("SAMPLE_DATA_DIR");
    setenv("SAMPLE_DATA_DIR", "/from/the/environment", 1);
    EXPECT_EQ(DataDirectory::Resolve({}, Sample()), std::filesystem::path("/from/the/environment"));
    unsetenv("SAMPLE_DATA_DIR");
    EXPECT_EQ(DataDirectory::ProcessEnvironment("SAMPLE_DATA_DIR"), std::nullopt);
    if (previous) {
        setenv("SAMPLE_DATA_DIR", previous->c_str(), 1);
    }
}

} // namespace
} // namespace Kiln
