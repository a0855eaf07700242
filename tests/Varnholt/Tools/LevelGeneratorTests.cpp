/*
 * Checks level generation from the text form of a difficulty band up to the whole command. The
 * generator test takes rules and parts from the validated shipped content, draws levels with them,
 * writes those into a temporary copy and then judges the copy with the validator, the solver and
 * the bots. The command tests start from the small fixture content instead and look mostly at the
 * report and at what is on disk afterwards. Both compare whole files or texts, so the same seed
 * has to give the same bytes.
 */
#include "Varnholt/Support/ShippedContent.hpp"
#include "Varnholt/Tools/DifficultyBand.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/GenerateCommand.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"
#include "Varnholt/Tools/LevelDifficulty.hpp"
#include "Varnholt/Tools/LevelGenerator.hpp"
#include "Varnholt/Tools/LevelParts.hpp"
#include "Varnholt/Tools/Solver.hpp"
#include "Varnholt/Tools/SolverLevel.hpp"
#include "Varnholt/Tools/UsageError.hpp"
#include "Varnholt/Tools/Validator.hpp"

#include "Varnholt/Play/GameEngine.hpp"
#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace Varnholt::Tools {
namespace {

namespace fs = std::filesystem;
using VarnholtToolsTests::FixtureContentFolder;
using VarnholtToolsTests::FixtureCopy;
using VarnholtToolsTests::ReadFile;
using VarnholtToolsTests::WriteFile;

using VarnholtTesting::ShippedContent;

// Every file of a folder, by its path inside it.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    // The map sorts by path, so two folders compare equal with == whatever order the iterator
    // visits them in. generic_string gives forward slashes on every platform, which lookups such
    // as "Templates/Level 04.json" need. Empty folders leave no entry.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).generic_string()] = ReadFile(entry.path());
        }
    }
    return files;
}

TEST(DifficultyBand, ReadsLowDotDotHighAndRefusesWhatCannotBeMet) {
    const DifficultyBand band = DifficultyBand::Parse("0.15..0.4");
    EXPECT_DOUBLE_EQ(band.low, 0.15);
    EXPECT_DOUBLE_EQ(band.high, 0.4);
    // A number may start with its dot, and a band of a single value (LO equal to HI) is allowed.
    EXPECT_DOUBLE_EQ(DifficultyBand::Parse(".2..0.2").low, 0.2);
    // The first three have the right form but break the range: LO at 0, LO above HI, HI at 1. The
    // others are not of the form at all; a sign, an exponent or a trailing letter is enough for
    // that. Each message must also quote the text that was given.
    const std::pair<const char*, const char*> bad[] = {
        {"0..0.3", "0 < LO <= HI < 1"},  {"0.4..0.3", "0 < LO <= HI < 1"}, {"0.2..1", "0 < LO <= HI < 1"},
        {"0.1-0.3", "expects LO..HI"},   {"-0.1..0.3", "expects LO..HI"},  {"0.1..", "expects LO..HI"},
        {"1e-1..0.3", "expects LO..HI"}, {"0.1..0.3x", "expects LO..HI"},  {"..", "expects LO..HI"},
    };
    for (const auto& [text, message] : bad) {
        try {
            DifficultyBand::Parse(text);
            ADD_FAILURE() << text << " accepted";
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what();
        }
    }
}

// The shipped content's parts and rules, as GenerateCommand reads them.
struct Source {
    // The validator is a local and ends with the constructor, so what the tests need later is kept
    // in the two members. Run comes before Rules and Levels are asked for.
    Source() {
        Kiln::Log::SetQuiet(true);
        Validator validator(ShippedContent());
        validator.Run();
        rules = validator.Rules();
        parts = LevelParts::Read(ShippedContent(), validator.Levels());
    }
    ValidationRules rules;
    LevelParts parts;
};

// Each call builds its own engine and generator, so nothing carries over between calls and two
// calls with one seed can be compared. Within a call one generator draws all the levels in number
// order.
std::vector<LevelGenerator::Level> Generate(const Source& source, const fs::path& content, int count,
                                            std::uint64_t seed) {
    Play::GameEngineSetup setup;
    setup.content = content;
    Play::GameEngine engine(std::move(setup));
    LevelGenerator generator(source.parts, source.rules, seed, DifficultyBand());
    std::vector<LevelGenerator::Level> levels;
    // New levels are numbered on from the existing ones: after 12 levels, a count of 2 gives 13
    // and 14.
    const int first = static_cast<int>(source.parts.levels.size()) + 1;
    for (int number = first; number < first + count; ++number) {
        levels.push_back(generator.Next(number, engine.Engine().Scenes().Templates()));
    }
    return levels;
}

// Fifty levels from one seed: the folder validates without a word, every level's difficulty is in the
// default band with a best path that finishes and a worst that does not, the same seed draws the same
// bytes, and a few of them played show the careful bot winning and the careless bot losing.
TEST(LevelGenerator, FiftyLevelsFromOneSeedAreSoundInBandAndRepeat) {
    constexpr int Count = 50;
    const Source source;
    KilnTests::TempDirectory temp;
    const fs::path content = temp / "content";
    // The test adds levels and overwrites the scene, so it works on a copy and leaves the shipped
    // folder as it is.
    fs::copy(ShippedContent(), content, fs::copy_options::recursive);
    const auto levels = Generate(source, content, Count, 2027);
    std::vector<std::string> paths;
    for (const auto& level : levels) {
        // A level's path has no extension: the file name gets ".json" here, while the scene is
        // given the bare path.
        WriteFile(content / (level.path + ".json"), level.text);
        paths.push_back(level.path);
    }
    // The paths are handed over in number order. The solver loop below relies on that order when
    // it pairs the validator's level i with levels[i - shipped].
    WriteFile(content / LevelParts::SceneFile, source.parts.SceneWith(paths));

    for (const auto& level : levels) { // the road ends where the content's longest level does
        // The finish is taken to be the last child of the level's object; a generator that put
        // anything behind it would break this check. Index 2 of the position is z.
        const auto finish = nlohmann::json::parse(level.text)["object"]["children"].back();
        EXPECT_LE(finish["position"][2].get<double>(), source.parts.furthestFinishZ) << level.path;
    }
    // By now the copy holds the new levels and the new scene, so equal texts also show that the
    // draw does not depend on them, only on the source and the seed.
    const auto again = Generate(source, content, Count, 2027);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].text, again[i].text) << levels[i].path;
    }
    // Both texts are for the same level number, so a difference comes from the seed and not from
    // the number.
    EXPECT_NE(Generate(source, content, 1, 2028).front().text, levels.front().text);

    Validator validator(content);
    const auto problems = validator.Run();
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().Text();
    const std::size_t shipped = source.parts.levels.size();
    // This has to stop the test on a mismatch: with too many levels the loop below would read past
    // the end of the generated list.
    ASSERT_EQ(validator.Levels().size(), shipped + Count);
    for (std::size_t i = shipped; i < validator.Levels().size(); ++i) {
        // The level is solved afresh from what was read from disk, and the result must equal the
        // difficulty the generator stated for it.
        const SolverLevel level = SolverLevel::From(*validator.Levels()[i], validator.Rules());
        const Solver solver(level, validator.Rules());
        const auto difficulty = LevelDifficulty(level, solver);
        // A difficulty may be absent, and the next lines dereference it, so the test stops here if
        // there is none.
        ASSERT_TRUE(difficulty) << "level " << i + 1;
        EXPECT_TRUE(DifficultyBand().Contains(*difficulty)) << "level " << i + 1 << ": " << *difficulty;
        EXPECT_DOUBLE_EQ(*difficulty, levels[i - shipped].difficulty);
        EXPECT_TRUE(solver.BestPath().finished) << "level " << i + 1;
        EXPECT_FALSE(solver.WorstPath().finished) << "level " << i + 1;
    }
    const LevelCheck check(content);
    // With a Count of 50 these are the 1st, 25th and 50th new levels.
    for (const int number : {static_cast<int>(shipped) + 1, static_cast<int>(shipped) + Count / 2,
                             static_cast<int>(shipped) + Count}) {
        EXPECT_TRUE(check.PlayLevel(number, BotKind::Careful).completed) << "level " << number;
        const LevelCheck::Play careless = check.PlayLevel(number, BotKind::Careless);
        // The careless run has to reach its end and be lost there. Checking completed alone would
        // also accept a run that stopped for some other reason.
        EXPECT_EQ(careless.status, RunResult::Status::Finished) << "level " << number;
        EXPECT_FALSE(careless.completed) << "level " << number;
    }
}

// The parts of a level written as template instances (the fixture's form) and as plain objects (the
// shipped form) are both found; ids inside a copied part stay unique per copy.
TEST(LevelParts, FindsEachPartWhateverItsFormAndKeepsIdsUnique) {
    Kiln::Log::SetQuiet(true);
    Validator validator(FixtureContentFolder());
    validator.Run();
    const LevelParts fixture = LevelParts::Read(FixtureContentFolder(), validator.Levels());
    EXPECT_EQ(fixture.gate.value("template", ""), "Templates/Gate");
    EXPECT_EQ(fixture.objective.value("template", ""), "Templates/Objective"); // not the gift objective
    EXPECT_EQ(fixture.finish.value("template", ""), "Templates/Finish");
    EXPECT_TRUE(fixture.breakables.empty());
    // In the template form the fourth argument, 17, must arrive as an override of GameObjective's
    // value.
    EXPECT_EQ(fixture.Objective("Objective 2", 80, 2, 17, "")["overrides"][""]["GameObjective"]["value"], 17);

    const Source shipped;
    // front() is called on this list below, which is undefined for an empty one, so the test must
    // stop here.
    ASSERT_FALSE(shipped.parts.breakables.empty());
    const auto objective =
        shipped.parts.Objective("Objective 3", 99, 3, 40, shipped.parts.breakables.front());
    // dump() without an indent writes no spaces, so the searched texts have none either. The third
    // argument, 3, must show in both the id and the reference to it; renumbering only one of them
    // would leave the copy pointing at nothing or at another copy's badge.
    const std::string text = objective.dump();
    EXPECT_NE(text.find("\"id\":\"badge3\""), std::string::npos) << text;
    EXPECT_NE(text.find("{\"ref\":\"badge3\"}"), std::string::npos) << text;
    EXPECT_NE(text.find(shipped.parts.breakables.front()), std::string::npos) << text;
    EXPECT_EQ(objective["position"][2], 99);
}

// gtest builds a new fixture object for each test, so the temporary folder is not shared between
// them.
class GenerateCommandTest : public testing::Test {
protected:
    GenerateRequest Request(const fs::path& out, int count = 2) const {
        return {.count = count,
                .seed = 5,
                .band = {},
                .content = FixtureContentFolder(),
                .out = out,
                .shipped = {}};
    }
    // Gives the refusal's message, or "accepted" when the command ran, which then fails the
    // caller's search with a readable text. Only UsageError counts as a refusal; another exception
    // leaves this method and fails the test.
    std::string Refusal(const GenerateRequest& request) const {
        try {
            std::ostringstream out;
            GenerateCommand(request).Run(out);
        } catch (const UsageError& error) {
            return error.what();
        }
        return "accepted";
    }
    KilnTests::TempDirectory temp;
};

TEST_F(GenerateCommandTest, WritesTheContentWithTheNewLevelsListedAndTheSameBytesAgain) {
    std::ostringstream first;
    ASSERT_TRUE(GenerateCommand(Request(temp / "a")).Run(first)) << first.str();
    // The fixture has three levels, so two new ones are numbered 4 and 5.
    EXPECT_NE(first.str().find("wrote 2 levels (4 to 5)"), std::string::npos) << first.str();
    EXPECT_NE(first.str().find("| lost at objective "), std::string::npos) << first.str();
    fs::create_directory(temp / "b"); // an empty folder is fine too
    std::ostringstream second;
    ASSERT_TRUE(GenerateCommand(Request(temp / "b")).Run(second)) << second.str();

    const auto files = FilesOf(temp / "a");
    EXPECT_EQ(files, FilesOf(temp / "b"));
    // Just the two level files are added: the scene that lists them replaces the old one under the
    // same name.
    EXPECT_EQ(files.size(), FilesOf(FixtureContentFolder()).size() + 2);
    EXPECT_TRUE(files.contains("Templates/Level 04.json"));
    EXPECT_NE(files.at("Scenes/Game.json").find("Templates/Level 05"), std::string::npos);
    std::ostringstream validation;
    EXPECT_TRUE(Validator(temp / "a").Report(temp / "a", validation)) << validation.str();
    // The report can succeed and still contain warnings, so the text is searched as well.
    EXPECT_EQ(validation.str().find("warning"), std::string::npos) << validation.str();
}

TEST_F(GenerateCommandTest, RefusesBadRequestsBeforeWritingAnything) {
    WriteFile(temp / "full/keep.txt", "mine");
    WriteFile(temp / "file", "mine");
    FixtureCopy copy;
    // 0 and 101 lie just outside the allowed 1 to 100. "Scenes/.." leads back to the content
    // folder itself, which is refused as a folder that is not empty. The last case keeps content
    // and output apart but puts the output into the folder given as shipped, which is protected in
    // the same way.
    const std::pair<GenerateRequest, std::string> cases[] = {
        {Request(temp / "x", 0), "from 1 to 100 levels, got 0"},
        {Request(temp / "x", 101), "from 1 to 100 levels, got 101"},
        {Request(temp / "full"), "exists and is not an empty folder"},
        {Request(temp / "file"), "exists and is not an empty folder"},
        {Request(""), "needs --out DIR"},
        {{.count = 1,
          .seed = 5,
          .band = {},
          .content = copy.Folder(),
          .out = copy.Folder() / "Generated",
          .shipped = {}},
         "lies inside the content folder"},
        {{.count = 1,
          .seed = 5,
          .band = {},
          .content = copy.Folder(),
          .out = copy.Folder() / "Scenes/..",
          .shipped = {}},
         "exists and is not an empty folder"},
        {{.count = 1,
          .seed = 5,
          .band = {},
          .content = copy.Folder(),
          .out = FixtureContentFolder() / "Generated",
          .shipped = FixtureContentFolder()},
         "lies inside the content folder"},
    };
    for (const auto& [request, message] : cases) {
        const std::string refusal = Refusal(request);
        EXPECT_NE(refusal.find(message), std::string::npos) << refusal;
    }
    EXPECT_FALSE(fs::exists(temp / "x"));
    EXPECT_EQ(ReadFile(temp / "full/keep.txt"), "mine");
    EXPECT_EQ(ReadFile(temp / "file"), "mine");
    // This covers two folders at once: a file written into either the copy or the fixture itself
    // would make them differ.
    EXPECT_EQ(FilesOf(copy.Folder()), FilesOf(FixtureContentFolder()));
}

TEST_F(GenerateCommandTest, ContentWithErrorsOrABandNoLevelMeetsLeavesNothingBehind) {
    FixtureCopy broken;
    broken.Edit("Templates/Level 1", [](nlohmann::json& level) {
        // The 1.5 is the single problem the command has to count and place in this file.
        level["object"]["children"][0]["overrides"][""]["Multiplier"]["value"] = 1.5;
    });
    GenerateRequest request = Request(temp / "a");
    request.content = broken.Folder();
    std::ostringstream out;
    // Content with problems is reported on the stream and answered with false, not with an
    // exception, and the output folder is not created.
    EXPECT_FALSE(GenerateCommand(request).Run(out));
    EXPECT_NE(out.str().find("Templates/Level 1.json"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("has 1 problem (see --validate)"), std::string::npos) << out.str();
    EXPECT_FALSE(fs::exists(temp / "a"));

    // A margin of 99% of the count cannot be given below a hundred teeth.
    fs::create_directory(temp / "b");
    // A fresh request also puts the content back to the unbroken fixture. Its folder exists
    // already, so the end of the test can check that a failed run keeps it and leaves it empty.
    request = Request(temp / "b", 1);
    request.band = DifficultyBand::Parse("0.99..0.99");
    try {
        GenerateCommand(request).Run(out);
        ADD_FAILURE() << "generated";
    } catch (const std::runtime_error& error) {
        // With one level asked for, the generator gives up on number 4 after 200 draws and throws,
        // so the command has no level to write.
        EXPECT_NE(std::string(error.what()).find("level 4: none of 200 drawn levels"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(fs::is_directory(temp / "b"));
    EXPECT_TRUE(fs::is_empty(temp / "b"));
}

} // namespace
} // namespace Varnholt::Tools
