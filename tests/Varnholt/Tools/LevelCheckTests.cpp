#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"
#include "Varnholt/Tools/LevelChecks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace Varnholt::Tools {
namespace {

LevelCheck::Play Won() {
    LevelCheck::Play play;
    play.completed = true;
    return play;
}

LevelCheck::Play Lost() {
    return {};
}

LevelCheck::Play Stuck() {
    LevelCheck::Play play;
    play.status = RunResult::Status::Stuck;
    play.message = "level 2 is stuck";
    return play;
}

struct Verdict {
    std::vector<LevelCheck::LevelRow> rows;
    std::vector<std::string> problems; // a piece of each expected reason
};

TEST(LevelCheck, TheBalanceRule) {
    const Verdict cases[] = {
        {{{1, Won(), Won()}, {2, Won(), Won()}, {3, Won(), Lost()}}, {}},
        {{{1, Won(), Lost()}, {2, Won(), Lost()}, {3, Won(), Lost()}, {4, Won(), Won()}}, {}},
        {{{1, Won(), Won()}, {2, Won(), Won()}, {3, Won(), Won()}, {4, Won(), Lost()}},
         {"the careless bot lost 1 of 4 levels; it must lose at least a third (2)"}},
        {{{1, Won(), Lost()}, {2, Lost(), Lost()}}, {"level 2: the careful bot lost it"}},
        {{{1, Won(), Lost()}, {2, Won(), Stuck()}}, {"level 2: level 2 is stuck"}},
    };
    for (const Verdict& c : cases) {
        const auto problems = LevelCheck::BalanceProblems(c.rows);
        ASSERT_EQ(problems.size(), c.problems.size()) << (problems.empty() ? "" : problems.front());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
        }
    }
}

TEST(LevelCheck, PlaysEveryLevelWithBothBotsAndRepeats) {
    std::ostringstream first;
    LevelCheck check(VarnholtToolsTests::FixtureContentFolder());
    EXPECT_TRUE(check.Run(first)) << first.str();
    ASSERT_EQ(check.Rows().size(), 3u);
    for (const auto& row : check.Rows()) {
        EXPECT_TRUE(row.careful.completed) << "level " << row.level;
        EXPECT_TRUE(row.careful.finishTeeth.has_value()) << "level " << row.level;
        EXPECT_GT(row.careful.seconds, 0);
    }
    EXPECT_FALSE(check.Rows()[0].careless.completed) << "5 - 2 teeth cannot pay an objective of 6";
    EXPECT_NE(first.str().find("balance rule: met"), std::string::npos);

    std::ostringstream second;
    LevelCheck(VarnholtToolsTests::FixtureContentFolder()).Run(second);
    EXPECT_EQ(first.str(), second.str()) << "fixed seeds: the same table every time";
}

// One level made unwinnable among good ones: every level is still played and reported, and under the
// lost one a line says at which objective and why, with the most the solver finds any path can bring.
TEST(LevelCheck, ExplainsALostLevelAndReportsTheOthers) {
    const VarnholtToolsTests::FixtureCopy copy;
    copy.Edit("Templates/Level 2", [](nlohmann::json& level) {
        for (auto& child : level["object"]["children"]) {
            if (child.value("name", "") == "Objective") {
                child["overrides"][""]["GameObjective"]["value"] = 300;
            }
        }
    });
    std::ostringstream out;
    LevelCheck check(copy.Folder());
    EXPECT_FALSE(check.Run(out));
    ASSERT_EQ(check.Rows().size(), 3u) << out.str();
    EXPECT_TRUE(check.Rows()[0].careful.completed);
    EXPECT_FALSE(check.Rows()[1].careful.completed);
    EXPECT_TRUE(check.Rows()[2].careful.completed);
    EXPECT_NE(out.str().find("the careful bot lost at 'Objective': it costs 300, the bot brought "),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(", the solver's best there is "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("the careful bot lost at", out.str().find("\n3 ")), std::string::npos)
        << "only the lost level is explained";
}

// A level without a finish is not played; the level check says so in the validator's words.
TEST(LevelCheck, NamesAMissingFinishAsTheValidatorDoes) {
    const VarnholtToolsTests::FixtureCopy copy;
    copy.Edit("Templates/Level 2", [](nlohmann::json& level) {
        level["object"]["children"].erase(level["object"]["children"].size() - 1);
    });
    std::ostringstream out;
    LevelCheck check(copy.Folder());
    EXPECT_FALSE(check.Run(out));
    ASSERT_EQ(check.Rows().size(), 3u) << out.str();
    EXPECT_EQ(check.Rows()[1].careful.status, RunResult::Status::ContentFailed);
    EXPECT_NE(out.str().find(std::string("level 2: ") + std::string(LevelChecks::NoFinish)),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(check.Rows()[2].careful.completed) << "the levels after it are played";
}

// Plays on many threads end in any order; the table and the verdict are still those of one play after
// the other, with a lost level's explanation and a missing finish's error in their places.
TEST(LevelCheck, OnManyThreadsPrintsTheTableOfOnePlayAfterTheOther) {
    const VarnholtToolsTests::FixtureCopy copy;
    copy.Edit("Templates/Level 1", [](nlohmann::json& level) {
        level["object"]["children"].erase(level["object"]["children"].size() - 1);
    });
    copy.Edit("Templates/Level 2", [](nlohmann::json& level) {
        for (auto& child : level["object"]["children"]) {
            if (child.value("name", "") == "Objective") {
                child["overrides"][""]["GameObjective"]["value"] = 300;
            }
        }
    });
    std::ostringstream alone;
    const bool aloneVerdict = LevelCheck(copy.Folder(), 1).Run(alone);
    for (const unsigned threads : {2u, 3u, 8u}) {
        std::ostringstream together;
        EXPECT_EQ(LevelCheck(copy.Folder(), threads).Run(together), aloneVerdict);
        EXPECT_EQ(together.str(), alone.str()) << threads << " threads";
    }
    EXPECT_NE(alone.str().find("the careful bot lost at 'Objective'"), std::string::npos) << alone.str();
    EXPECT_NE(alone.str().find(std::string("level 1: ") + std::string(LevelChecks::NoFinish)),
              std::string::npos)
        << alone.str();
}

// A level file that does not load (bad JSON, or no file at all) among good ones: that level is an error
// with its load error (the file, and the line), every other level is played as if nothing were wrong,
// and the verdict names the broken level. The content is left as it was.
TEST(LevelCheck, GoesPastALevelWhoseFileDoesNotLoad) {
    std::ostringstream intact;
    LevelCheck good(VarnholtToolsTests::FixtureContentFolder());
    good.Run(intact);
    const struct {
        std::function<void(const std::filesystem::path&)> breakIt;
        std::vector<std::string> error; // pieces of the level's error
    } cases[] = {
        {[](const std::filesystem::path& level) {
             VarnholtToolsTests::WriteFile(level, "{\n  \"version\": 1,\n  oops");
         },
         {"Templates/Level 2.json", "line 3"}},
        {[](const std::filesystem::path& level) { std::filesystem::remove(level); },
         {"Templates/Level 2.json", "no such file"}},
    };
    for (const auto& c : cases) {
        const VarnholtToolsTests::FixtureCopy copy;
        const std::filesystem::path level = copy.Folder() / "Templates" / "Level 2.json";
        c.breakIt(level);
        const std::string before = std::filesystem::exists(level) ? VarnholtToolsTests::ReadFile(level) : "";
        std::ostringstream out;
        LevelCheck check(copy.Folder());
        EXPECT_FALSE(check.Run(out)) << out.str();
        ASSERT_EQ(check.Rows().size(), 3u) << out.str();
        const auto& broken = check.Rows()[1];
        EXPECT_EQ(broken.careful.status, RunResult::Status::ContentFailed);
        EXPECT_EQ(broken.careless.status, RunResult::Status::ContentFailed);
        for (const std::string& piece : c.error) {
            EXPECT_NE(broken.careful.message.find(piece), std::string::npos) << broken.careful.message;
        }
        for (const std::size_t other : {0u, 2u}) {
            const auto& row = check.Rows()[other];
            const auto& same = good.Rows()[other];
            EXPECT_EQ(row.careful.status, RunResult::Status::Finished) << out.str();
            EXPECT_EQ(row.careful.completed, same.careful.completed);
            EXPECT_EQ(row.careful.finishTeeth, same.careful.finishTeeth);
            EXPECT_EQ(row.careless.completed, same.careless.completed);
            EXPECT_DOUBLE_EQ(row.careful.seconds, same.careful.seconds);
        }
        EXPECT_NE(out.str().find("level 2: Templates/Level 2.json"), std::string::npos) << out.str();
        EXPECT_EQ(std::filesystem::exists(level) ? VarnholtToolsTests::ReadFile(level) : "", before);
    }
}

} // namespace
} // namespace Varnholt::Tools
