#include "backends/watch/FileWatcher.hpp"
#include "engine/storage/TempDirectory.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace Kiln {
namespace {

using namespace std::chrono_literals;
using Paths = std::vector<std::filesystem::path>;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

struct Form {
    const char* name;
    std::function<std::unique_ptr<FileWatcher>(const std::filesystem::path&)> open;
};

class FileWatcherForms : public testing::TestWithParam<Form> {};

// Both forms see the same changes: a file rewritten, one made in a folder below, one made in a folder
// made after the watch began, one removed; each once, relative to the folder; nothing when nothing
// changed.
TEST_P(FileWatcherForms, SeesWritesNewFilesAndRemovalsBelowTheFolder) {
    const KilnTests::TempDirectory temp;
    std::filesystem::create_directories(temp / "Templates");
    Write(temp / "Templates" / "Level 1.json", "{}");
    Write(temp / "Old.json", "{}");
    const auto watcher = GetParam().open(temp.Path());
    EXPECT_EQ(watcher->Changes(0ms), Paths{});

    Write(temp / "Templates" / "Level 1.json", "{\"changed\": true}");
    EXPECT_EQ(watcher->Changes(2s), (Paths{"Templates/Level 1.json"}));

    Write(temp / "Templates" / "Level 2.json", "{}");
    std::filesystem::remove(temp / "Old.json");
    EXPECT_EQ(watcher->Changes(2s, 300ms), (Paths{"Old.json", "Templates/Level 2.json"}));

    std::filesystem::create_directories(temp / "New");
    if (std::string(GetParam().name) == "kernel") {
        watcher->Changes(1s, 100ms); // the new folder is watched from its notice on
    }
    Write(temp / "New" / "Level 3.json", "{}");
    EXPECT_EQ(watcher->Changes(2s), (Paths{"New/Level 3.json"}));
    EXPECT_EQ(watcher->Changes(150ms), Paths{});
}

INSTANTIATE_TEST_SUITE_P(FileWatcher, FileWatcherForms,
                         testing::Values(Form{"kernel", &FileWatcher::Open},
                                         Form{"polling", &FileWatcher::Polling}),
                         [](const auto& form) { return std::string(form.param.name); });

TEST(FileWatcher, RefusesAFolderThatIsNotThere) {
    const KilnTests::TempDirectory temp;
    for (const auto& open : {&FileWatcher::Open, &FileWatcher::Polling}) {
        try {
            open(temp / "missing");
            ADD_FAILURE() << "a missing folder was watched";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace Kiln
