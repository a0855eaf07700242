/*
 * Checks what an AnalyticsSink keeps of the events that several reporters send it: a bounded list
 * in memory and, when it has a path, one JSON line per event in a file. Most tests pass a sink to
 * one shared start-up sequence and compare the outcome with expectedLines, which lists the same
 * calls in the same order. The others cover files that cannot be opened or written, text that is
 * not valid UTF-8, and the sink's limits on events and line length. LogCapture is created before
 * the sink, so that warnings from its construction count too.
 */
#include "ServiceFiles.hpp"
#include "core/Log.hpp"
#include "services/Attribution.hpp"
#include "services/EventAnalytics.hpp"
#include "services/GeneralAnalytics.hpp"
#include "support/AllocationCounter.hpp"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
using Kiln::AnalyticsSink;
using Kiln::LogCapture;
using Kiln::LogLevel;

class AnalyticsSinkTest : public KilnTests::ServiceFiles {};

// Start-up, then a level failed and retried, as the game reports them.
void ReportStartUpAndTwoAttempts(AnalyticsSink& sink) {
    // The three reporters share one sink, so the order of the calls below is the order of the
    // events across all of them. A call added or moved here needs the same change in
    // expectedLines.
    Kiln::GeneralAnalytics general(sink);
    Kiln::Attribution attribution(sink);
    Kiln::EventAnalytics events(sink);
    general.Initialize();
    // The token has to be well formed: Start refuses any other and records no event, which would
    // shift every later index.
    attribution.Start({"k3v9x2m4q8w1", Kiln::AttributionEnvironment::Production, true,
                       Kiln::AttributionLogLevel::Info, true});
    events.GameStart();
    events.LevelStart("level_03", 1);
    events.LevelFail("level_03", 1);
    events.LevelStart("level_03", 2);
    events.LevelComplete("level_03", 2);
}

// Lines from the file are compared with these as text, so the order of the fields counts as well
// as their values. Other tests use the entries by index: 0 is Initialize and 2 is GameStart.
const char* const expectedLines[] = {
    R"({"service":"GeneralAnalytics","event":"Initialize"})",
    R"({"service":"Attribution","event":"Start","appToken":"****#6b5d","environment":"production","allowSuppressLogLevel":true,"logLevel":"info","sendInBackground":true})",
    R"({"service":"EventAnalytics","event":"GameStart"})",
    R"({"service":"EventAnalytics","event":"LevelStart","level":"level_03","attempt":1})",
    R"({"service":"EventAnalytics","event":"LevelFail","level":"level_03","attempt":1})",
    R"({"service":"EventAnalytics","event":"LevelStart","level":"level_03","attempt":2})",
    R"({"service":"EventAnalytics","event":"LevelComplete","level":"level_03","attempt":2})",
};

// A long session must not grow by its events: memory keeps the most recent ones, the file every one.
TEST_F(AnalyticsSinkTest, KeepsOnlyTheMostRecentEventsInMemoryAndEveryOneInTheFile) {
    const auto file = folder / "analytics.jsonl";
    AnalyticsSink sink(file);
    Kiln::EventAnalytics events(sink);
    // Enough to replace the whole kept list more than once and stop partway through a round. Were
    // KeptEvents 10, this would report 37 events, and memory would hold attempts 28 to 37.
    const int reported = static_cast<int>(AnalyticsSink::KeptEvents) * 3 + 7;
    for (int attempt = 1; attempt <= reported; ++attempt) {
        events.LevelStart("level_01", attempt);
    }
    // Recorded goes on counting events that memory has already dropped, unlike Events().size().
    EXPECT_EQ(sink.Recorded(), static_cast<std::uint64_t>(reported));
    ASSERT_EQ(sink.Events().size(), AnalyticsSink::KeptEvents);
    EXPECT_EQ(sink.Events().front().fields["attempt"],
              reported - static_cast<int>(AnalyticsSink::KeptEvents) + 1);
    EXPECT_EQ(sink.Events().back().fields["attempt"], reported);
    // The sink is still open, so its lines must reach the file without waiting for its
    // destruction.
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(reported));
    EXPECT_EQ(Json::parse(lines.front())["attempt"], 1);
}

TEST_F(AnalyticsSinkTest, KeepsCallOrderAndArgumentsInMemoryAndFile) {
    const auto file = folder / "analytics.jsonl";
    AnalyticsSink sink(file);
    ReportStartUpAndTwoAttempts(sink);

    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), std::size(expectedLines));
    ASSERT_EQ(sink.Events().size(), std::size(expectedLines));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The file is held to the exact text; the event in memory is compared as parsed JSON.
        EXPECT_EQ(lines[i], expectedLines[i]);
        EXPECT_EQ(sink.Events()[i].ToJson(), Json::parse(expectedLines[i]));
    }
    EXPECT_EQ(sink.Events()[3].event, "LevelStart");
    EXPECT_EQ(sink.Events()[3].fields["level"], "level_03");
    EXPECT_EQ(sink.Events()[3].fields["attempt"], 1);
}

TEST_F(AnalyticsSinkTest, AppendsToTheFileOfAnEarlierRun) {
    const auto file = folder / "data" / "nested" / "analytics.jsonl"; // missing folders are made
    {
        // The inner block destroys the first sink, which ends the earlier run before the second
        // one opens the same file.
        AnalyticsSink first(file);
        Kiln::GeneralAnalytics(first).Initialize();
    }
    AnalyticsSink second(file);
    Kiln::EventAnalytics(second).GameStart();
    EXPECT_EQ(Lines(file), (std::vector<std::string>{expectedLines[0], expectedLines[2]}));
    // The file holds both runs, but memory starts empty: earlier lines are not loaded back.
    EXPECT_EQ(second.Events().size(), 1u);
}

TEST_F(AnalyticsSinkTest, UnopenableFileWarnsOnceAndKeepsEventsInMemory) {
    // The temporary stream closes at the end of this statement, leaving an ordinary file where the
    // first path needs a folder. The second path is itself a folder, so it fails in another way.
    std::ofstream(folder / "not-a-folder") << "x";
    const std::filesystem::path unopenable[] = {folder / "not-a-folder" / "analytics.jsonl", folder};
    for (const auto& file : unopenable) {
        SCOPED_TRACE(file.string());
        LogCapture log;
        AnalyticsSink sink(file);
        ReportStartUpAndTwoAttempts(sink);
        EXPECT_FALSE(sink.IsWriting());
        EXPECT_EQ(sink.Events().size(), std::size(expectedLines));
        // Seven events are reported, yet the one warning stands for them all.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("cannot be opened", LogLevel::Warning));
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Warning));
    }
}

TEST_F(AnalyticsSinkTest, FailedWriteWarnsOnceAndStopsWriting) {
    // On Linux this device opens normally and fails each write as if the disk were full. That
    // separates this test from the one above: the sink starts out writing and must give up later,
    // with a different message.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "needs a device that is always full";
    }
    LogCapture log;
    AnalyticsSink sink("/dev/full");
    ReportStartUpAndTwoAttempts(sink);
    EXPECT_FALSE(sink.IsWriting());
    EXPECT_EQ(sink.Events().size(), std::size(expectedLines));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("cannot be written", LogLevel::Warning));
}

TEST_F(AnalyticsSinkTest, WithoutAFileIsSilentAndInMemory) {
    LogCapture log;
    // Having no path is a choice and not a failure, so nothing is logged, in contrast to a path
    // that cannot be opened.
    AnalyticsSink sink;
    ReportStartUpAndTwoAttempts(sink);
    EXPECT_EQ(sink.Events().size(), std::size(expectedLines));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnalyticsSinkTest, InvalidTextInAnArgumentIsWrittenReplacedNotThrown) {
    const auto file = folder / "analytics.jsonl";
    AnalyticsSink sink(file);
    Kiln::EventAnalytics events(sink);
    // The byte 0xFF never occurs in valid UTF-8, and by default nlohmann's dump throws on such
    // text. An exception here would reach the game in the middle of a level.
    EXPECT_NO_THROW(events.LevelStart("level_\xff", 1));
    events.GameStart();
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[0])["level"], "level_\xEF\xBF\xBD"); // the replacement character
    // The bad text must not count as a failed write, which would end writing and lose the
    // GameStart line.
    EXPECT_TRUE(sink.IsWriting());
}

// A level's events come in the middle of play: recording them allocates nothing from the first one on,
// in memory and in the file alike, and also once the oldest kept events make way for new ones.
TEST_F(AnalyticsSinkTest, RecordingALevelsEventsAllocatesNothing) {
    const auto recordMany = [](AnalyticsSink& sink) {
        Kiln::EventAnalytics events(sink);
        // Counting starts once the sink and the reporter exist, so what they allocate while being
        // set up is left out.
        const KilnTests::AllocationCounter counter;
        // Two events per attempt make 2 * KeptEvents + 6 in all, so each kept place is filled and
        // then used again. With KeptEvents at 10 that would be 26 events.
        for (int attempt = 1; attempt <= static_cast<int>(AnalyticsSink::KeptEvents) + 3; ++attempt) {
            events.LevelStart("level_07", attempt);
            events.LevelComplete("level_07", attempt);
        }
        EXPECT_EQ(counter.Count(), 0) << (sink.IsWriting() ? "with a file" : "in memory");
        EXPECT_EQ(sink.Events().back().fields["attempt"], AnalyticsSink::KeptEvents + 3);
    };
    AnalyticsSink withFile(folder / "analytics.jsonl");
    // Without this check a file that failed to open would turn the first run into a second
    // in-memory one, and the file path would go untested.
    ASSERT_TRUE(withFile.IsWriting());
    recordMany(withFile);
    AnalyticsSink inMemory;
    recordMany(inMemory);
}

TEST_F(AnalyticsSinkTest, ALineLongerThanItsSlotIsKeptWhole) {
    AnalyticsSink sink;
    Kiln::EventAnalytics events(sink);
    // The name alone is twice KeptLineBytes, so the line exceeds its slot whatever the other
    // fields add. The short events before and after it show that the long one neither is cut nor
    // spills into its neighbour.
    const std::string longName(AnalyticsSink::KeptLineBytes * 2, 'n');
    events.LevelStart("level_01", 1);
    events.LevelStart(longName, 2);
    events.LevelStart("level_02", 3);
    ASSERT_EQ(sink.Events().size(), 3u);
    EXPECT_EQ(sink.Events()[1].fields["level"], longName);
    EXPECT_EQ(sink.Events()[2].fields["level"], "level_02");
    EXPECT_EQ(sink.KeptLine(2),
              R"({"service":"EventAnalytics","event":"LevelStart","level":"level_02","attempt":3})");
}

} // namespace
