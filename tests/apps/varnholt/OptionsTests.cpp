/*
 * Checks Options::Parse by handing it argument lists and reading either the fields of the Options
 * it returns or the text of the UsageError it throws. The accepting tests pin the defaults, the
 * two spellings of a value ("--name value" and "--name=value") and the options that shift the
 * default of another. The refusals are kept as data: each BadLine pairs a command line with a
 * piece of its message, and one parameterised test runs the whole table. A new rule about which
 * options go together therefore needs a row in the table, and an accepting case if some
 * combination stays legal.
 */
#include "Options.hpp"
#include "Varnholt/Tools/UsageError.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VarnholtApp {

using Varnholt::Tools::UsageError;

using Varnholt::Tools::BotKind;
namespace {

TEST(Options, DefaultsPlayThreeLevelsWithTheCarefulBot) {
    const Options options = Options::Parse({});
    EXPECT_EQ(options.mode, Options::Mode::Run);
    EXPECT_EQ(options.levels, 3);
    EXPECT_EQ(options.bot, BotKind::Careful);
    // The seed and the level have no default value; both test as false until they are given, so a
    // caller can tell an absent option from a chosen number.
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.level);
    EXPECT_TRUE(options.content.empty());
}

TEST(Options, ReadsEveryRunOptionInBothForms) {
    // The list mixes both spellings in one command line. The seed is 2^64 - 1, the largest
    // unsigned 64-bit number, which a signed or floating-point parse could not hand back exactly;
    // one step further, in the table below, is refused.
    const Options options =
        Options::Parse({"--levels", "7", "--seed=18446744073709551615", "--bot", "idle", "--data-dir=/tmp/d",
                        "--trace", "t.jsonl", "--record", "r.jsonl", "--content", "c"});
    EXPECT_EQ(options.levels, 7);
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.bot, BotKind::Idle);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.trace, "t.jsonl");
    EXPECT_EQ(options.record, "r.jsonl");
    EXPECT_EQ(options.content, "c");
    // This needs a command line of its own, because --level together with the --data-dir used
    // above is refused.
    EXPECT_EQ(Options::Parse({"--level=4"}).level, 4);
}

TEST(Options, OneLevelOnAThrowawayStoreStopsAtItsFirstEndingUnlessLevelsIsGiven) {
    // Giving --level lowers the default of levels from 3 to 1, so a single chosen level is not
    // followed by two more.
    EXPECT_EQ(Options::Parse({"--level", "5"}).levels, 1);
    // An explicit --levels wins over that lowered default: the result is 4, not 1, and the pair is
    // legal.
    EXPECT_EQ(Options::Parse({"--level", "5", "--levels", "4"}).levels, 4);
}

TEST(Options, WindowHeadlessAndScreenshot) {
    EXPECT_EQ(Options::Parse({}).display, Options::Display::Auto);
    // botGiven and levelsGiven record that the option was present, not what it said. A given value
    // may equal the default, for example --levels 3, so comparing with the default could not tell
    // the two apart.
    EXPECT_FALSE(Options::Parse({}).botGiven);
    EXPECT_FALSE(Options::Parse({}).levelsGiven);
    const Options window = Options::Parse({"--window", "--bot", "idle", "--levels", "2"});
    EXPECT_EQ(window.display, Options::Display::Window);
    EXPECT_TRUE(window.botGiven);
    EXPECT_TRUE(window.levelsGiven);
    EXPECT_EQ(Options::Parse({"--headless"}).display, Options::Display::Headless);
    const Options paced = Options::Parse({"--touch", "--fps=30"});
    EXPECT_TRUE(paced.touch);
    EXPECT_EQ(paced.fps, 30);
    // A screenshot needs --at as well. The size is split at the "x" into width first and height
    // second, so 540x960 is a portrait picture.
    const Options shot = Options::Parse({"--screenshot", "s.png", "--at=2.5", "--size", "540x960"});
    EXPECT_EQ(shot.screenshot, "s.png");
    EXPECT_DOUBLE_EQ(shot.at, 2.5);
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    // A clip needs both --at and --for; 4.5 seconds lies inside the accepted range of more than 0
    // and at most 30.
    const Options clip = Options::Parse({"--clip", "c.webp", "--at", "9", "--for=4.5", "--size", "270x480"});
    EXPECT_EQ(clip.clip, "c.webp");
    // Exact comparison works here because 9 and 4.5 have exact binary forms.
    EXPECT_EQ(clip.at, 9);
    EXPECT_EQ(clip.clipSeconds, 4.5);
    EXPECT_EQ(clip.width, 270);
    // Time 0 is accepted, so the lower limit of --at is inclusive, while -1 is refused in the
    // table. With no --size the picture falls back to 1080 by 1920.
    const Options sized = Options::Parse({"--screenshot", "s.png", "--at", "0"});
    EXPECT_EQ(sized.width, 1080);
    EXPECT_EQ(sized.height, 1920);
}

TEST(Options, PreviewsDebugDrawAndTheFrameTimeOverlay) {
    const Options none = Options::Parse({});
    EXPECT_TRUE(none.previews.empty());
    EXPECT_FALSE(none.debugDraw);
    EXPECT_FALSE(none.showFps);
    // Previews accept a size and a content folder but no --at, unlike a screenshot or a clip.
    const Options previews = Options::Parse({"--previews", "pics", "--size=540x960", "--content", "c"});
    EXPECT_EQ(previews.previews, "pics");
    EXPECT_EQ(previews.width, 540);
    EXPECT_EQ(previews.height, 960);
    EXPECT_EQ(Options::Parse({"--previews=pics"}).width, 1080) << "the screenshot's default size";
    const Options window = Options::Parse({"--window", "--debug-draw", "--show-fps"});
    EXPECT_TRUE(window.debugDraw);
    EXPECT_TRUE(window.showFps);
    // Without --window or --headless the display stays Auto, and the overlay is accepted because a
    // window is still possible. Adding --headless, or an option that implies a headless run such
    // as --trace, turns the same request into an error.
    EXPECT_TRUE(Options::Parse({"--debug-draw", "--show-fps", "--bot", "careful"}).showFps)
        << "a run that may play in a window";
    // Debug drawing may be combined with a screenshot, whereas --show-fps may not; the two options
    // do not share all their rules.
    EXPECT_TRUE(Options::Parse({"--screenshot", "s.png", "--at", "1", "--debug-draw"}).debugDraw);
}

TEST(Options, ToolsAndHelp) {
    EXPECT_EQ(Options::Parse({"--validate"}).mode, Options::Mode::Validate);
    // --content is legal beside a checking mode, although run options such as --seed and --trace
    // are refused there.
    EXPECT_EQ(Options::Parse({"--check-levels", "--content", "x"}).mode, Options::Mode::CheckLevels);
    EXPECT_TRUE(Options::Parse({"--help"}).help);
    const std::string help = Options::HelpText();
    // These texts must appear somewhere in the help. F3 is the one entry that is not a
    // command-line option, so the help has to mention it separately.
    for (const char* option : {"--levels", "--seed", "--bot", "--data-dir", "--trace", "--record", "--replay",
                               "--level", "--content", "--validate", "--check-levels", "--help", "--previews",
                               "--debug-draw", "--show-fps", "F3"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(Options, GenerateTakesACountASeedAFolderAndABand) {
    const Options plain = Options::Parse({"--generate", "5", "--seed", "9", "--out", "new"});
    EXPECT_EQ(plain.mode, Options::Mode::Generate);
    EXPECT_EQ(plain.generate, 5);
    EXPECT_EQ(plain.seed, 9u);
    EXPECT_EQ(plain.out, "new");
    // Compared with the named constant rather than a number, so the default band can be retuned
    // without touching this test.
    EXPECT_DOUBLE_EQ(plain.band.low, Varnholt::Tools::DifficultyBand::DefaultLow);
    // The bounds are separated by two dots while each bound holds a dot of its own, so 0.2..0.3
    // has to be split at the double dot to give 0.2 and 0.3.
    const Options banded =
        Options::Parse({"--generate=2", "--seed=1", "--out=o", "--difficulty=0.2..0.3", "--content", "c"});
    EXPECT_DOUBLE_EQ(banded.band.low, 0.2);
    EXPECT_DOUBLE_EQ(banded.band.high, 0.3);
    const std::string help = Options::HelpText();
    // Here the placeholders are part of the text searched for, so the help must show what form of
    // value follows --generate and --difficulty.
    for (const char* option : {"--generate N", "--difficulty LO..HI", "--out"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// One refused command line. The message is a piece that must occur in the error, not the whole
// text, so wording around it may change freely.
struct BadLine {
    std::vector<std::string> args;
    std::string message;
};

// The fixture holds no state; it only carries the BadLine parameter to the test.
class BadOptions : public testing::TestWithParam<BadLine> {};

TEST_P(BadOptions, AreRefusedWithAClearMessage) {
    try {
        Options::Parse(GetParam().args);
        // Reached only when Parse returned normally. An exception of another type is not caught
        // below, and GoogleTest then reports the case as failed, so the refusal has to be a
        // UsageError.
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        // The full message is printed on a mismatch, which shows whether a different rule caught
        // the command line first.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// Each row should break the rule its message names, since the check is on the text and not just on
// the refusal. Several rows depend on a derived value: "--timing --level 3" fails because --level
// lowers levels to 1 and timing needs at least 2. Others sit just past a limit: 31 seconds for a
// clip, where 30 is the most, or 0 where the lower end is excluded. "3x", "+2" and "2s" show that
// a number must be the entire value, with no leading plus and no trailing text.
INSTANTIATE_TEST_SUITE_P(
    Options, BadOptions,
    testing::Values(
        BadLine{{"--bogus"}, "unknown option \"--bogus\""}, BadLine{{"play"}, "unexpected argument"},
        BadLine{{"--levels"}, "--levels needs a value"}, BadLine{{"--levels="}, "--levels needs a value"},
        BadLine{{"--levels", "0"}, "at least 1"}, BadLine{{"--levels", "3x"}, "got \"3x\""},
        BadLine{{"--levels", "-2"}, "at least 1"}, BadLine{{"--levels", "+2"}, "got \"+2\""},
        BadLine{{"--levels", "99999999999"}, "whole number"}, BadLine{{"--seed", "-1"}, "--seed"},
        BadLine{{"--seed", "99999999999999999999"}, "--seed"},
        BadLine{{"--bot", "lazy"}, "careful, careless or idle, got \"lazy\""},
        BadLine{{"--level", "0"}, "--level expects"}, BadLine{{"--seed", "1", "--seed", "2"}, "twice"},
        BadLine{{"--validate", "--check-levels"}, "cannot be combined"},
        BadLine{{"--balance-report", "r", "--solve"}, "cannot be combined"},
        BadLine{{"--watch"}, "--watch is for --previews DIR"},
        BadLine{{"--validate", "--watch"}, "--watch is for a run, not for --validate"},
        BadLine{{"--balance-report", "r", "--levels", "2"},
                "--levels is for a run, not for --balance-report"},
        BadLine{{"--validate", "--trace", "t"}, "--trace is for a run, not for --validate"},
        BadLine{{"--check-levels", "--seed", "3"}, "--seed is for a run, not for --check-levels"},
        BadLine{{"--validate", "--audio-out", "a.wav"}, "--audio-out is for a run"},
        BadLine{{"--audio-out="}, "--audio-out needs a value"},
        BadLine{{"--window", "--headless"}, "cannot be combined"},
        BadLine{{"--window", "--trace", "t"}, "--trace is for a headless run"},
        BadLine{{"--window", "--audio-out", "a.wav"}, "--audio-out is for a headless run"},
        BadLine{{"--screenshot", "s.png"}, "--screenshot needs --at"},
        BadLine{{"--at", "3"}, "--at is for --screenshot"},
        BadLine{{"--size", "10x10"}, "--size is for --screenshot"},
        BadLine{{"--screenshot", "s.png", "--at", "-1"}, "at least 0"},
        BadLine{{"--screenshot", "s.png", "--at", "nan"}, "--at expects"},
        BadLine{{"--screenshot", "s.png", "--at", "2s"}, "got \"2s\""},
        BadLine{{"--screenshot", "s.png", "--at", "1", "--size", "10"}, "WIDTHxHEIGHT"},
        BadLine{{"--screenshot", "s.png", "--at", "1", "--size", "0x10"}, "WIDTHxHEIGHT"},
        BadLine{{"--screenshot", "s.png", "--at", "1", "--size", "9000x10"}, "at most"},
        BadLine{{"--screenshot", "s.png", "--at", "1", "--levels", "2"}, "cannot be given with --screenshot"},
        BadLine{{"--screenshot", "s.png", "--at", "1", "--window"}, "cannot be given with --screenshot"},
        BadLine{{"--replay", "r", "--seed", "3"}, "--seed cannot be given with --replay"},
        BadLine{{"--replay", "r", "--record", "x"}, "--record cannot be given with --replay"},
        BadLine{{"--replay", "r", "--levels", "2"}, "--levels cannot be given with --replay"},
        BadLine{{"--level", "2", "--data-dir", "d"}, "--data-dir cannot be given with --level"},
        BadLine{{"--previews"}, "--previews needs a value"},
        BadLine{{"--timing", "--levels", "1"}, "--timing needs --levels 2 or more"},
        BadLine{{"--timing", "--level", "3"}, "--timing needs --levels 2 or more"},
        BadLine{{"--timing", "--levels", "2", "--window"}, "--timing is for a headless run"},
        BadLine{{"--check-levels", "--timing"}, "--timing is for a run, not for --check-levels"},
        BadLine{{"--previews", "p", "--level", "2"}, "--level cannot be given with --previews"},
        BadLine{{"--previews", "p", "--seed", "2"}, "--seed cannot be given with --previews"},
        BadLine{{"--previews", "p", "--window"}, "--window cannot be given with --previews"},
        BadLine{{"--previews", "p", "--debug-draw"}, "--debug-draw cannot be given with --previews"},
        BadLine{{"--previews", "p", "--at", "1"}, "--at cannot be given with --previews"},
        BadLine{{"--screenshot", "s.png", "--at", "1", "--previews", "p"}, "--previews cannot be given with"},
        BadLine{{"--screenshot", "s.png", "--at", "1", "--show-fps"}, "--show-fps cannot be given with"},
        BadLine{{"--check-levels", "--previews", "p"}, "--previews is for a run"},
        BadLine{{"--validate", "--debug-draw"}, "--debug-draw is for a run"},
        BadLine{{"--headless", "--debug-draw"}, "--debug-draw is for a window, not for --headless"},
        BadLine{{"--headless", "--show-fps"}, "--show-fps is for a window, not for --headless"},
        BadLine{{"--trace", "t", "--show-fps"}, "--show-fps is for a window, not for a headless run"},
        BadLine{{"--audio-out", "a.wav", "--debug-draw"}, "--debug-draw is for a window"},
        BadLine{{"--size", "10x10"}, "--size is for --screenshot, --clip or --previews"},
        BadLine{{"--clip", "c.webp", "--at", "1"}, "--clip needs --at SECONDS and --for SECONDS"},
        BadLine{{"--clip", "c.webp", "--for", "1"}, "--clip needs --at SECONDS and --for SECONDS"},
        BadLine{{"--for", "2"}, "--for is for --clip"},
        BadLine{{"--screenshot", "s.png", "--at", "1", "--for", "2"}, "--for is for --clip"},
        BadLine{{"--clip", "c.webp", "--at", "1", "--for", "0"}, "more than 0 and at most 30 seconds"},
        BadLine{{"--clip", "c.webp", "--at", "1", "--for", "31"}, "got \"31\""},
        BadLine{{"--clip", "c.webp", "--at", "1", "--for", "2", "--screenshot", "s.png"},
                "--screenshot cannot be given with --clip"},
        BadLine{{"--clip", "c.webp", "--at", "1", "--for", "2", "--levels", "2"},
                "cannot be given with --clip"},
        BadLine{{"--validate", "--clip", "c.webp"}, "--clip is for a run, not for --validate"},
        BadLine{{"--generate", "0", "--seed", "1", "--out", "o"},
                "--generate expects a whole number of at least 1"},
        BadLine{{"--generate", "3", "--out", "o"}, "--generate needs --seed S"},
        BadLine{{"--generate", "3", "--seed", "1"}, "--generate needs --seed S"},
        BadLine{{"--generate", "3", "--seed", "1", "--out", "o", "--bot", "careless"},
                "--bot is for a run, not for --generate"},
        BadLine{{"--generate", "3", "--validate"}, "cannot be combined"},
        BadLine{{"--out", "o"}, "--out is for --generate"},
        BadLine{{"--validate", "--difficulty", "0.1..0.2"}, "--difficulty is for --generate"},
        BadLine{{"--generate", "3", "--seed", "1", "--out", "o", "--difficulty", "0.5..0.1"},
                "0 < LO <= HI < 1"}));

} // namespace
} // namespace VarnholtApp
