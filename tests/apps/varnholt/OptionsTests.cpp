#include "Options.hpp"
#include "UsageError.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VarnholtApp {
namespace {

TEST(Options, DefaultsPlayThreeLevelsWithTheCarefulBot) {
    const Options options = Options::Parse({});
    EXPECT_EQ(options.mode, Options::Mode::Run);
    EXPECT_EQ(options.levels, 3);
    EXPECT_EQ(options.bot, BotKind::Careful);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.level);
    EXPECT_TRUE(options.content.empty());
}

TEST(Options, ReadsEveryRunOptionInBothForms) {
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
    EXPECT_EQ(Options::Parse({"--level=4"}).level, 4);
}

TEST(Options, OneLevelOnAThrowawayStoreStopsAtItsFirstEndingUnlessLevelsIsGiven) {
    EXPECT_EQ(Options::Parse({"--level", "5"}).levels, 1);
    EXPECT_EQ(Options::Parse({"--level", "5", "--levels", "4"}).levels, 4);
}

TEST(Options, ToolsAndHelp) {
    EXPECT_EQ(Options::Parse({"--validate"}).mode, Options::Mode::Validate);
    EXPECT_EQ(Options::Parse({"--check-levels", "--content", "x"}).mode, Options::Mode::CheckLevels);
    EXPECT_TRUE(Options::Parse({"--help"}).help);
    const std::string help = Options::HelpText();
    for (const char* option : {"--levels", "--seed", "--bot", "--data-dir", "--trace", "--record", "--replay",
                               "--level", "--content", "--validate", "--check-levels", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

struct BadLine {
    std::vector<std::string> args;
    std::string message;
};

class BadOptions : public testing::TestWithParam<BadLine> {};

TEST_P(BadOptions, AreRefusedWithAClearMessage) {
    try {
        Options::Parse(GetParam().args);
        FAIL() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadOptions,
    testing::Values(BadLine{{"--bogus"}, "unknown option \"--bogus\""},
                    BadLine{{"play"}, "unexpected argument"}, BadLine{{"--levels"}, "--levels needs a value"},
                    BadLine{{"--levels="}, "--levels needs a value"},
                    BadLine{{"--levels", "0"}, "at least 1"}, BadLine{{"--levels", "3x"}, "got \"3x\""},
                    BadLine{{"--levels", "-2"}, "at least 1"}, BadLine{{"--levels", "+2"}, "got \"+2\""},
                    BadLine{{"--levels", "99999999999"}, "whole number"}, BadLine{{"--seed", "-1"}, "--seed"},
                    BadLine{{"--seed", "99999999999999999999"}, "--seed"},
                    BadLine{{"--bot", "lazy"}, "careful, careless or idle, got \"lazy\""},
                    BadLine{{"--level", "0"}, "--level expects"},
                    BadLine{{"--seed", "1", "--seed", "2"}, "twice"},
                    BadLine{{"--validate", "--check-levels"}, "cannot be combined"},
                    BadLine{{"--validate", "--trace", "t"}, "--trace is for a run, not for --validate"},
                    BadLine{{"--check-levels", "--seed", "3"}, "--seed is for a run, not for --check-levels"},
                    BadLine{{"--validate", "--audio-out", "a.wav"}, "--audio-out is for a run"},
                    BadLine{{"--audio-out="}, "--audio-out needs a value"},
                    BadLine{{"--replay", "r", "--seed", "3"}, "--seed cannot be given with --replay"},
                    BadLine{{"--replay", "r", "--record", "x"}, "--record cannot be given with --replay"},
                    BadLine{{"--replay", "r", "--levels", "2"}, "--levels cannot be given with --replay"},
                    BadLine{{"--level", "2", "--data-dir", "d"}, "--data-dir cannot be given with --level"}));

} // namespace
} // namespace VarnholtApp
