// Test helper: the small content folder of these tests (tests/Varnholt/Tools/content: the scene "Game",
// the configuration, camera states and three short levels), either in place or copied to a temporary
// folder so that a test can break one file and see what the program says about it.
#pragma once

#include "engine/storage/TempDirectory.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace VarnholtToolsTests {

inline std::filesystem::path FixtureContentFolder() {
    return std::filesystem::path(__FILE__).parent_path() / "content";
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class FixtureCopy {
public:
    FixtureCopy() {
        std::filesystem::copy(FixtureContentFolder(), Folder(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path Folder() const { return _temp / "content"; }
    const KilnTests::TempDirectory& Temp() const { return _temp; }

    // Reads a content file (a resource path such as "Templates/Level 1"), lets `edit` change it, writes it.
    void Edit(const std::string& resourcePath, const std::function<void(nlohmann::json&)>& edit) const {
        const std::filesystem::path file = Folder() / (resourcePath + ".json");
        nlohmann::json json = nlohmann::json::parse(ReadFile(file));
        edit(json);
        WriteFile(file, json.dump(2));
    }

private:
    KilnTests::TempDirectory _temp;
};

} // namespace VarnholtToolsTests
