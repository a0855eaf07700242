// The layering is a build fact (each library's include root holds only what it may see); this test
// also reads every source so that a relative include cannot sneak a higher layer into a lower one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    std::vector<std::string> forbidden;
    std::vector<std::string> apart = {}; // sub-folders that are layers of their own
};

bool InsideAny(const fs::path& file, const fs::path& root, const std::vector<std::string>& folders) {
    const std::string relative = file.lexically_relative(root).generic_string();
    for (const auto& folder : folders) {
        if (relative.starts_with(folder + "/")) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Offenders(const Layer& layer) {
    std::vector<std::string> found;
    const fs::path root = fs::path(VARNHOLT_SOURCE_DIR) / layer.folder;
    if (!fs::exists(root)) {
        return found;
    }
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || InsideAny(entry.path(), root, layer.apart)) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) {
                continue;
            }
            for (const auto& name : layer.forbidden) {
                if (match[1].str().find(name) != std::string::npos) {
                    found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
                }
            }
        }
    }
    return found;
}

TEST(Layering, LowerLayersNeverIncludeHigherOnes) {
    const Layer layers[] = {
        {"engine", {"Quillbeam/", "Driftmark/", "Varnholt/"}},
        {"Quillbeam", {"Driftmark/", "Varnholt/"}},
        {"Driftmark", {"Quillbeam/", "Varnholt/"}},
        {"Varnholt", {"Varnholt/Play/", "Varnholt/Tools/"}, {"Play", "Tools"}},
        {"Varnholt/Play", {"Varnholt/Tools/"}},
    };
    for (const auto& layer : layers) {
        const auto offenders = Offenders(layer);
        EXPECT_TRUE(offenders.empty()) << layer.folder << " reaches up:\n" << offenders.front();
    }
}

} // namespace
