/*
 * Runs whole command lines through Program::Run inside the test process and judges them by exit
 * status, captured output and the files they leave in a temporary directory. Traces and recordings
 * are read back to check that equal seeds and replays give equal runs, and that saved progress
 * carries over from one run to the next through the data directory. One test forks a child that
 * holds the directory lock, since that conflict is between processes. The last tests drive
 * HeadlessRun directly with damaged copies of the fixture content, which lets them read the
 * status, message and frame count.
 */
#include "Program.hpp"
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/HeadlessRun.hpp"
#include "Varnholt/Tools/Recording.hpp"

#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Registration/GameIdentity.hpp"
#include "backends/process/DirectoryLock.hpp"
#include "core/Log.hpp"
#include "storage/MemoryStore.hpp"
#include "storage/OpenStore.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace VarnholtApp {

using Varnholt::Tools::BotKind;
using Varnholt::Tools::HeadlessRun;
using Varnholt::Tools::Recording;
using Varnholt::Tools::RunResult;
using Varnholt::Tools::RunSettings;
namespace {

using VarnholtToolsTests::FixtureContentFolder;
using VarnholtToolsTests::FixtureCopy;
using VarnholtToolsTests::ReadFile;

// Result buttons reload the scene only when the UI manager takes their click actions.

struct Outcome {
    // Starts at -1 so that an outcome nobody filled in does not look like Success or BadUsage.
    int status = -1;
    std::string out;
    std::string err;
};

// Plays one command line as a user would, but with string streams in place of the terminal. Both
// streams are copied out after the call, so an Outcome stays usable when later runs follow.
Outcome RunProgram(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = Program::Run(args, {}, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Parses text that holds one JSON object per line, as the trace does. A line that is not valid
// JSON, an empty one included, makes parse throw and so fails the test that called this.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Gives each test its own temporary directory, so files with the same name, such as t.jsonl, never
// meet between tests. Path only builds a name and creates nothing, which lets tests also use it
// for files that must not exist.
class ProgramTest : public testing::Test {
protected:
    std::string Path(const char* name) const { return (temp / name).string(); }
    std::string Content() const { return FixtureContentFolder().string(); }

    KilnTests::TempDirectory temp;
};

TEST_F(ProgramTest, BadCommandLinesExitWithTwoAndSayWhy) {
    const Outcome bad = RunProgram({"--levels", "many"});
    EXPECT_EQ(bad.status, Program::BadUsage);
    EXPECT_NE(bad.err.find("--levels expects a whole number"), std::string::npos) << bad.err;
    // A well-formed command line can still be bad usage: the folder and the record named here do
    // not exist, and both give the same status as a malformed number.
    EXPECT_EQ(RunProgram({"--content", Path("nowhere")}).status, Program::BadUsage);
    EXPECT_EQ(RunProgram({"--replay", Path("missing.jsonl"), "--content", Content()}).status,
              Program::BadUsage);
    const Outcome help = RunProgram({"--help"});
    EXPECT_EQ(help.status, Program::Success);
    EXPECT_NE(help.out.find("Usage: varnholt"), std::string::npos);
}

// Every fault of a record is a bad command line (exit 2) with a message naming the file, line and field;
// none replays nothing, or fails later as if the content were at fault.
TEST_F(ProgramTest, ABadRecordExitsWithTwoNamingTheFileLineAndField) {
    Recording good;
    good.header.content = Content();
    const std::string header = good.ToText();
    // Wraps the given options in an otherwise complete header line, leaving the options as the
    // only thing that can be wrong.
    const auto withOptions = [&](const std::string& options) {
        return R"({"varnholt_record":1,"seed":4,"options":{)" + options + R"(},"store":{}})" + "\n";
    };
    struct Case {
        std::string text;
        std::string message;
    };
    // The columns point at the last character of the bad number. In the third case 6e666 fills
    // columns 29 to 33, hence 33; in the event line it fills 10 to 14, hence 14. The number is
    // valid JSON in form but far beyond the range of a double, so the parser reports overflow and
    // not a syntax error.
    const std::vector<Case> cases = {
        {withOptions(R"("levels":-3,"bot":"careful","level":null,"content":")" + Content() + "\""),
         "line 1: \"levels\" must be a whole number from 1 to 2147483647, got -3"},
        {withOptions(R"("levels":1,"bot":"careful","level":null,"content":")" + Path("gone") + "\""),
         "line 1: \"content\": the content folder " + Path("gone") + " does not exist"},
        {R"({"varnholt_record":1,"seed":6e666})", "line 1: the header is not valid JSON at column 33: number "
                                                  "overflow parsing '6e666'"},
        {header + R"({"frame":6e666,"kind":"TouchDown","x":1,"y":2})",
         "line 2: not valid JSON at column 14: number overflow parsing '6e666'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the program opens the file. Truncating lets each case replace the one before.
        std::ofstream(Path("bad.jsonl"), std::ios::binary | std::ios::trunc) << c.text;
        const Outcome run = RunProgram({"--replay", Path("bad.jsonl")});
        EXPECT_EQ(run.status, Program::BadUsage) << run.err;
        // Compares the entire error output, so an extra line or a second report of the same fault
        // fails as well.
        EXPECT_EQ(run.err, "varnholt: " + Path("bad.jsonl") + ": " + c.message + "\n");
    }
}

// Another process holding a directory's lock until it is told to let go, as a running program does.
class LockHolder {
public:
    // Forks a child that takes the lock, and returns once the child has said whether it got it.
    // The _held pipe carries that answer to the parent; the _release pipe later carries the order
    // to let go.
    explicit LockHolder(const std::filesystem::path& directory) {
        if (pipe(_held) != 0 || pipe(_release) != 0) {
            throw std::runtime_error("no pipe");
        }
        // The lock is taken after the fork, so it belongs to the child's process and the program
        // under test meets it as a foreign one.
        _child = fork();
        if (_child == 0) {
            const Kiln::DirectoryLock lock(directory);
            const char held = lock.Result() == Kiln::DirectoryLock::State::Held ? 'y' : 'n';
            char release = 0;
            // After reporting, the child blocks in read, and the lock object stays alive in its
            // scope until the release byte arrives.
            if (write(_held[1], &held, 1) == 1 && read(_release[0], &release, 1) == 1) {
                // _exit ends the child at once, without destructors or exit handlers. Returning
                // instead would let the child carry on with a second copy of the test run.
                _exit(0);
            }
            _exit(1);
        }
        char held = 0;
        // Blocks until the child has answered, so the test never races against a lock that is
        // still being taken. Anything but 'y' leaves Holds false.
        _holds = read(_held[0], &held, 1) == 1 && held == 'y';
    }
    // Tells the child to let go and waits for it to end before returning. Without the wait, a run
    // started right after this scope could still find the directory in use.
    ~LockHolder() {
        const char release = 'x';
        if (write(_release[1], &release, 1) == 1) {
            waitpid(_child, nullptr, 0);
        }
        // The parent has kept both ends of both pipes open since the fork, so it closes all four;
        // the child's copies went with its process.
        for (const int end : {_held[0], _held[1], _release[0], _release[1]}) {
            close(end);
        }
    }
    // A copy would release the same child and close the same descriptors a second time.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Holds() const { return _holds; }

private:
    int _held[2] = {-1, -1};
    int _release[2] = {-1, -1};
    pid_t _child = -1;
    bool _holds = false;
};

// The second program on a data directory in use stops before it reads or writes anything there; the
// first one's progress is whole, and the directory is free again once the first program has gone.
TEST_F(ProgramTest, ASecondProgramOnADataDirectoryInUseExitsWithTwoAndLosesNothing) {
    const std::string data = Path("data");
    // The store is a temporary and is gone after this statement, so the value is written before
    // the child is forked and locks the directory.
    Kiln::OpenStore(data)->SetInt("coin", 724);
    const std::vector<std::string> run = {"--headless", "--levels", "1",          "--seed", "3",
                                          "--content",  Content(),  "--data-dir", data};
    {
        const LockHolder first(data);
        // Without this check a failed lock would make the later refusal look like a fault of the
        // program.
        ASSERT_TRUE(first.Holds());
        const Outcome second = RunProgram(run);
        EXPECT_EQ(second.status, Program::BadUsage);
        // The message promises that nothing was touched; the two checks after it test that promise
        // through the stored coin value and the absence of an analytics file.
        EXPECT_EQ(second.err, "varnholt: the data directory " + data +
                                  " is in use by another program; nothing was read or written\n");
        EXPECT_EQ(Kiln::OpenStore(data)->Find("coin"), 724);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data) / "analytics.jsonl"));
    }
    // The same command line as the refused one, run after the holder's scope has closed, so only
    // the lock can explain the different result.
    const Outcome after = RunProgram(run);
    EXPECT_EQ(after.status, Program::Success) << after.err;
}

TEST_F(ProgramTest, OneLevelOnAThrowawayStoreLogsAndTraces) {
    const Outcome run =
        RunProgram({"--level", "2", "--seed", "5", "--content", Content(), "--trace", Path("t.jsonl")});
    ASSERT_EQ(run.status, Program::Success) << run.out << run.err;
    // The log shows the sums: the x3 gate turns 5 into 5 * 3 = 15, and the objective of 8 takes
    // that down to 15 - 8 = 7. The text must be contiguous, so no other line may come between the
    // gate and the objective.
    EXPECT_NE(run.out.find("Level 2, attempt 1\n  gate x3: 5 -> 15\n  objective 8: 15 -> 7, passed\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  result: completed in "), std::string::npos) << run.out;
    const auto lines = Lines(ReadFile(Path("t.jsonl")));
    // Stops the test here if the trace is too short, before front and back are used on it.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines.front()["event"], "level_start");
    EXPECT_EQ(lines.front()["level"], 2);
    EXPECT_EQ(lines.back()["event"], "level_complete");
    double t = 0;
    for (const auto& line : lines) {
        ASSERT_TRUE(line.contains("t") && line.contains("event")) << line.dump();
        // Equal times are allowed, since several events may fall in the same frame; only a step
        // backwards fails.
        EXPECT_GE(line["t"].get<double>(), t) << "time never goes back";
        t = line["t"];
    }
}

TEST_F(ProgramTest, AGeneratedFolderIsPlayedWithContent) {
    const Outcome refused =
        RunProgram({"--generate", "500", "--seed", "1", "--out", Path("g"), "--content", Content()});
    EXPECT_EQ(refused.status, Program::BadUsage);
    EXPECT_NE(refused.err.find("from 1 to 100 levels, got 500"), std::string::npos) << refused.err;
    const Outcome generated =
        RunProgram({"--generate", "1", "--seed", "3", "--out", Path("g"), "--content", Content()});
    ASSERT_EQ(generated.status, Program::Success) << generated.out << generated.err;
    // The content folder is now the generated one, not the fixture, so the run shows that the
    // folder is complete enough to be played by itself.
    const Outcome played = RunProgram({"--level", "4", "--seed", "5", "--content", Path("g")});
    ASSERT_EQ(played.status, Program::Success) << played.out << played.err;
    EXPECT_NE(played.out.find("Level 4, attempt 1\n"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("  result: completed in "), std::string::npos) << played.out;
    EXPECT_EQ(RunProgram({"--validate", "--content", Path("g")}).status, Program::Success);
}

TEST_F(ProgramTest, AReplayWritesTheSameTraceByteForByte) {
    // Records and traces the same run, so the replay below has both its input and the expected
    // result.
    const Outcome recorded =
        RunProgram({"--level", "1", "--seed", "77", "--bot", "careless", "--content", Content(), "--record",
                    Path("r.jsonl"), "--trace", Path("t1.jsonl")});
    ASSERT_EQ(recorded.status, Program::Success) << recorded.err;
    // Neither the seed, the bot, the level nor the content is repeated here; the replay takes them
    // from the record's header.
    const Outcome replayed = RunProgram({"--replay", Path("r.jsonl"), "--trace", Path("t2.jsonl")});
    ASSERT_EQ(replayed.status, Program::Success) << replayed.err;
    const std::string first = ReadFile(Path("t1.jsonl"));
    // Makes sure the compared trace includes a lost level. The run above still ended with Success,
    // so losing a level is not a program error.
    EXPECT_NE(first.find("level_fail"), std::string::npos) << first;
    EXPECT_EQ(first, ReadFile(Path("t2.jsonl")));

    const Recording record = Recording::Load(Path("r.jsonl"));
    EXPECT_EQ(record.header.seed, 77u);
    EXPECT_EQ(record.header.bot, BotKind::Careless);
    EXPECT_EQ(record.header.level, 1);
    // The header keeps the stored values the run began with. Here --level 1 is the only source, so
    // the list is that single pair.
    EXPECT_EQ(record.header.store, (std::vector<std::pair<std::string, int>>{{"level", 1}}));
    EXPECT_FALSE(record.input.Empty());
}

TEST_F(ProgramTest, TheSameSeedPlaysTheSameRun) {
    for (const char* trace : {"a.jsonl", "b.jsonl"}) {
        ASSERT_EQ(RunProgram({"--level", "3", "--seed", "12", "--content", Content(), "--trace", Path(trace)})
                      .status,
                  Program::Success);
    }
    EXPECT_EQ(ReadFile(Path("a.jsonl")), ReadFile(Path("b.jsonl")));
    // Equal traces would prove little if nothing varied happened in them; this shows that the
    // compared run contains a gift.
    EXPECT_NE(ReadFile(Path("a.jsonl")).find("\"kind\":\"gift\""), std::string::npos);
}

// The timing report goes to stderr and changes nothing in the run: the readable log and the trace stay
// the same, and the frames it counts are those after the first level ending.
TEST_F(ProgramTest, ATimedRunReportsItsSteadyFramesAndPlaysTheSame) {
    // Plays the same two levels with or without --timing. Two are needed because the report covers
    // the frames after the first ending, and the parser refuses --timing with fewer.
    const auto run = [&](const char* trace, bool timed) {
        std::vector<std::string> args = {"--level", "1",         "--levels", "2",       "--seed",
                                         "12",      "--content", Content(),  "--trace", Path(trace)};
        if (timed) {
            args.emplace_back("--timing");
        }
        return RunProgram(args);
    };
    const Outcome plain = run("plain.jsonl", false);
    const Outcome timed = run("timed.jsonl", true);
    ASSERT_EQ(timed.status, Program::Success) << timed.err;
    EXPECT_EQ(plain.out, timed.out);
    EXPECT_EQ(ReadFile(Path("plain.jsonl")), ReadFile(Path("timed.jsonl")));
    EXPECT_EQ(plain.err.find("timing"), std::string::npos) << plain.err;

    const auto lines = Lines(ReadFile(Path("timed.jsonl")));
    // Negative means no ending seen yet, so the loop keeps the time of the first ending only,
    // whether won or lost. The check after the loop stops the test if there was none.
    double firstEnding = -1;
    for (const auto& line : lines) {
        if (firstEnding < 0 && (line["event"] == "level_complete" || line["event"] == "level_fail")) {
            firstEnding = line["t"];
        }
    }
    ASSERT_GT(firstEnding, 0);
    // The total frame count is the number after the last "(" in the log; stol reads the digits and
    // stops at the first other character.
    const std::string total = timed.out.substr(timed.out.rfind('(') + 1);
    const long frames = std::stol(total);
    const auto at = timed.err.find("varnholt: timing: ");
    ASSERT_NE(at, std::string::npos) << timed.err;
    const long steady = std::stol(timed.err.substr(at + std::string("varnholt: timing: ").size()));
    // Frames before the steady part, divided by 60 frames a second, must give the time of the
    // first ending. With 1500 frames in all and 900 steady ones, 600 / 60 puts it at 10 seconds.
    // Two frames of slack allow for how the boundary frame is counted.
    EXPECT_NEAR(static_cast<double>(frames - steady) / 60.0, firstEnding, 2.0 / 60) << timed.err;
    EXPECT_NE(timed.err.find("ms per frame"), std::string::npos) << timed.err;
}

TEST_F(ProgramTest, TheBotsInputIsAFingerNoFasterThanFourThousandPixelsASecond) {
    ASSERT_EQ(RunProgram({"--level", "2", "--seed", "3", "--content", Content(), "--record", Path("r.jsonl")})
                  .status,
              Program::Success);
    const Recording record = Recording::Load(Path("r.jsonl"));
    std::optional<Kiln::TimedInputEvent> previous;
    int moves = 0;
    for (const Kiln::TimedInputEvent& entry : record.input.Events()) {
        const Kiln::InputEvent& event = entry.event;
        // One id throughout means the bot plays with a single finger.
        EXPECT_EQ(event.id, 0);
        EXPECT_TRUE(event.kind == Kiln::InputEventKind::TouchDown ||
                    event.kind == Kiln::InputEventKind::TouchMove ||
                    event.kind == Kiln::InputEventKind::TouchUp);
        EXPECT_TRUE(event.position.x >= 0 && event.position.x <= 1080 && event.position.y >= 0 &&
                    event.position.y <= 1920);
        if (previous && event.kind == Kiln::InputEventKind::TouchMove) {
            ++moves;
            // The allowed distance grows with the gap between two events: one frame allows 4000 /
            // 60, about 66.7 pixels, and three frames allow 200. Two events in the same frame
            // allow none beyond the small rounding margin. Only sideways movement is measured.
            const double seconds = static_cast<double>(entry.frame - previous->frame) / 60.0;
            EXPECT_LE(std::abs(event.position.x - previous->event.position.x), 4000 * seconds + 1e-3);
        }
        previous = entry;
    }
    // Without any move the speed check above would pass without having compared anything.
    EXPECT_GT(moves, 0) << "the careful bot steers to the x3 gate";
}

TEST_F(ProgramTest, TheIdleBotHoldsStraightOnAndMeetsTheLockout) {
    const Outcome run = RunProgram({"--level", "1", "--seed", "1", "--bot", "idle", "--content", Content(),
                                    "--trace", Path("t.jsonl"), "--record", Path("r.jsonl")});
    ASSERT_EQ(run.status, Program::Success) << run.err;
    EXPECT_NE(ReadFile(Path("t.jsonl")).find("\"event\":\"gate_refused\""), std::string::npos)
        << "down the middle the runner enters both gates of the row at once";
    const Recording record = Recording::Load(Path("r.jsonl"));
    // The touch is never lifted, so the record holds no TouchUp; a recording may end with the
    // finger still down.
    ASSERT_EQ(record.input.Events().size(), 1u) << "one touch, held to the end";
    EXPECT_EQ(record.input.Events().front().event.kind, Kiln::InputEventKind::TouchDown);
}

TEST_F(ProgramTest, AnUnwritableDataDirectoryGetsAWarningAndTheRunGoesOn) {
    // A plain file stands where a parent directory is needed, so the data directory below it
    // cannot be created, whatever rights the test runs with.
    VarnholtToolsTests::WriteFile(temp / "file", "not a directory");
    // The capture has to exist before the run, or the warning would be logged before anyone
    // collects it.
    Kiln::LogCapture log;
    const Outcome run = RunProgram(
        {"--seed", "2", "--levels", "1", "--content", Content(), "--data-dir", Path("file") + "/data"});
    EXPECT_EQ(run.status, Program::Success) << run.err;
    EXPECT_GT(log.Count(Kiln::LogLevel::Warning), 0);
}

TEST_F(ProgramTest, ACorruptSaveGetsAWarningAndTheRunStartsAfresh) {
    // A block of 4096 equal letters stands in for a damaged save. The run must warn with the name
    // of the file and start at level 1 rather than stop.
    VarnholtToolsTests::WriteFile(temp / "data" / "save.db", std::string(4096, 'x'));
    Kiln::LogCapture log;
    const Outcome run =
        RunProgram({"--seed", "2", "--levels", "1", "--content", Content(), "--data-dir", Path("data")});
    EXPECT_EQ(run.status, Program::Success) << run.err;
    EXPECT_NE(run.out.find("Level 1, attempt 1"), std::string::npos) << run.out;
    EXPECT_TRUE(log.Contains("save.db", Kiln::LogLevel::Warning));
}

TEST_F(ProgramTest, ProgressIsSavedAndTheNextRunGoesOnFromIt) {
    const std::string data = Path("data");
    ASSERT_EQ(RunProgram({"--seed", "4", "--levels", "3", "--content", Content(), "--data-dir", data}).status,
              Program::Success);
    // The fallback of 1 is what an empty store would give, so the check for at least 2 also proves
    // that something was saved.
    const int saved = Kiln::OpenStore(data, Varnholt::GameIdentity())->GetInt("level", 1);
    EXPECT_GE(saved, 2);
    const Outcome next =
        RunProgram({"--seed", "4", "--levels", "1", "--content", Content(), "--data-dir", data});
    EXPECT_NE(next.out.find(fmt::format("Level {}, attempt", saved)), std::string::npos) << next.out;
}

TEST_F(ProgramTest, AReplayOfSeveralLevelsRestoresTheSavedValuesAndRepeatsTheTrace) {
    const std::string data = Path("data");
    // This first run moves the saved progress on, so the recorded run after it starts from stored
    // values rather than from an empty directory.
    ASSERT_EQ(RunProgram({"--seed", "8", "--levels", "2", "--content", Content(), "--data-dir", data}).status,
              Program::Success);
    ASSERT_EQ(RunProgram({"--seed", "9", "--levels", "4", "--bot", "careless", "--content", Content(),
                          "--data-dir", data, "--record", Path("r.jsonl"), "--trace", Path("t1.jsonl")})
                  .status,
              Program::Success);
    // No data directory is passed, so the starting values can only come from the record. Reading
    // the live directory would not do either, as the recorded run has changed it since.
    ASSERT_EQ(RunProgram({"--replay", Path("r.jsonl"), "--trace", Path("t2.jsonl")}).status,
              Program::Success);
    EXPECT_EQ(ReadFile(Path("t1.jsonl")), ReadFile(Path("t2.jsonl")));
    // The first traced level must match the level in the recorded store. This relies on "level"
    // being the last entry of that list.
    EXPECT_EQ(Lines(ReadFile(Path("t1.jsonl"))).front()["level"],
              Recording::Load(Path("r.jsonl")).header.store.back().second);
}

TEST(HeadlessRun, ALevelThatNeverEndsIsStuckAndNamed) {
    FixtureCopy copy;
    // Removes the third component of the finish, which leaves the level without an ending. The
    // index ties this test to the order of components in the fixture.
    copy.Edit("Templates/Finish", [](nlohmann::json& j) { j["object"]["components"].erase(2); });
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", 1);
    RunSettings settings;
    settings.seed = 1;
    settings.store = std::move(store);
    settings.content = copy.Folder();
    settings.levels = 1;
    // Simulated time, not real time: the limit stops the endless level after 20 seconds of game
    // time.
    settings.stuckSeconds = 20;
    std::ostringstream log;
    // The run writes through a pointer to this stream, so the stream is declared outside and
    // outlives the run.
    settings.log = &log;
    const RunResult result = HeadlessRun(std::move(settings)).Run();
    EXPECT_EQ(result.status, RunResult::Status::Stuck);
    EXPECT_EQ(result.stuckLevel, 1);
    EXPECT_EQ(result.message, "level 1 is stuck: it has not ended after 20 simulated seconds");
    // The margin of 0.1 seconds is six frames at 60 a second, enough for a check that falls
    // between frames.
    EXPECT_NEAR(result.simulatedSeconds, 20, 0.1);
    EXPECT_NE(log.str().find("  level 1 is stuck"), std::string::npos);
}

TEST(HeadlessRun, ContentThatCannotLoadEndsTheRun) {
    FixtureCopy copy;
    // Gives the first component of the scene's first object a type name that is not registered.
    // The message has to repeat that name so the bad entry can be found.
    copy.Edit("Scenes/Game", [](nlohmann::json& j) { j["objects"][0]["components"][0]["type"] = "Nothing"; });
    RunSettings settings;
    settings.content = copy.Folder();
    const RunResult result = HeadlessRun(std::move(settings)).Run();
    EXPECT_EQ(result.status, RunResult::Status::ContentFailed);
    EXPECT_NE(result.message.find("Nothing"), std::string::npos) << result.message;
}

// A bad configuration file is read once and reported once; the run ends with it at once, not after a
// level stuck for want of the configuration its readers ask for every frame.
TEST(HeadlessRun, ABadConfigurationEndsTheRunAtOnceWithItsError) {
    FixtureCopy copy;
    // The file stays valid JSON; only the type of one field is wrong, so the error has to come
    // from reading the field.
    copy.Edit("Varnholt/Resources/GameData",
              [](nlohmann::json& j) { j["fields"]["playerSettings"]["speed"] = "fast"; });
    RunSettings settings;
    settings.seed = 1;
    settings.content = copy.Folder();
    Kiln::LogCapture log;
    const RunResult result = HeadlessRun(std::move(settings)).Run();
    EXPECT_EQ(result.status, RunResult::Status::ContentFailed);
    EXPECT_EQ(
        result.message,
        "Varnholt/Resources/GameData.json, field \"playerSettings.speed\": expected a number, got \"fast\"");
    // At most one frame may be simulated, which separates an immediate stop from a run that waits
    // for the stuck limit.
    EXPECT_LE(result.frames, 1u);
    // Each hook that asked in that frame says where it failed, once.
    std::vector<std::string> errors;
    for (const Kiln::LogEntry& entry : log.Entries()) {
        if (entry.level == Kiln::LogLevel::Error) {
            EXPECT_NE(entry.message.find(result.message), std::string::npos) << entry.message;
            // Looks for the message among those already collected, so an error repeated word for
            // word fails here.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), entry.message), 0) << entry.message;
            errors.push_back(entry.message);
        }
    }
    // The two bounds together ask for at least one logged error and at most three, since several
    // readers may meet the bad field within the one frame.
    EXPECT_FALSE(errors.empty());
    EXPECT_LE(errors.size(), 3u) << errors.back();
}

} // namespace
} // namespace VarnholtApp
