#include "Varnholt/Tools/ContentWatch.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"

#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace Varnholt::Tools {
namespace {

using namespace std::chrono_literals;
using Levels = std::vector<int>;

TEST(ContentWatch, ALevelsOwnFileTouchesThatLevelAnyOtherFileTouchesThemAll) {
    const std::vector<std::string> files = {"Templates/Level 1.json", "Templates/Level 2.json",
                                            "Templates/Level 3.json"};
    const struct {
        std::vector<std::filesystem::path> changed;
        Levels touched;
    } cases[] = {
        {{"Templates/Level 2.json"}, {2}},
        {{"Templates/Level 3.json", "Templates/Level 1.json", "Templates/Level 3.json"}, {1, 3}},
        {{"Templates/Gate.json"}, {1, 2, 3}},
        {{"Templates/Level 1.json", "Scenes/Game.json"}, {1, 2, 3}},
        {{"Templates/Level 9.json"}, {1, 2, 3}}, // not listed yet: the scene's list may name it next
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentWatch::LevelsTouched(c.changed, files), c.touched) << c.changed.front();
    }
    EXPECT_EQ(ContentWatch::LevelsTouched({"Templates/Level 1.json"}, {}), Levels{})
        << "content that does not load: no preview";
}

// On the fixture's copy, with the kernel's watcher: every preview at the start, then after each save
// the check again and the previews of what the save touched; a file that no longer loads is reported
// and leaves the previews alone, and mending it brings them back.
TEST(ContentWatch, ChecksAgainAndRewritesThePreviewsOfWhatASaveTouched) {
    Kiln::Log::SetQuiet(true);
    const VarnholtToolsTests::FixtureCopy copy;
    std::vector<Levels> written;
    std::ostringstream out;
    ContentWatch watch(
        copy.Folder(),
        [&](const Levels& levels) {
            written.push_back(levels);
            return true;
        },
        out);
    const auto watcher = Kiln::FileWatcher::Open(copy.Folder());
    watch.Begin();
    ASSERT_EQ(written, std::vector<Levels>{(Levels{1, 2, 3})}) << out.str();

    copy.Edit("Templates/Level 2", [](nlohmann::json& level) { level["object"]["name"] = "Level 2"; });
    ASSERT_TRUE(watch.Round(*watcher, 5s));
    EXPECT_EQ(written.back(), Levels{2});
    EXPECT_NE(out.str().find("changed: Templates/Level 2.json"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 preview rewritten"), std::string::npos) << out.str();

    const std::string good = VarnholtToolsTests::ReadFile(copy.Folder() / "Templates" / "Level 3.json");
    VarnholtToolsTests::WriteFile(copy.Folder() / "Templates" / "Level 3.json", "{ not json");
    out.str("");
    ASSERT_TRUE(watch.Round(*watcher, 5s));
    EXPECT_EQ(written.size(), 2u) << "content that does not load writes no preview";
    EXPECT_NE(out.str().find("Level 3"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("problem"), std::string::npos) << out.str();

    VarnholtToolsTests::WriteFile(copy.Folder() / "Templates" / "Level 3.json", good);
    ASSERT_TRUE(watch.Round(*watcher, 5s));
    EXPECT_EQ(written.back(), Levels{3});
    EXPECT_FALSE(watch.Round(*watcher, 50ms)) << "nothing changed since";
}

} // namespace
} // namespace Varnholt::Tools
