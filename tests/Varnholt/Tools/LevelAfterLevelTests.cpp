// The run goes on level after level: the bot taps the result panel's button, the button's click reloads
// the scene "Game", and the next level (or the same one again) starts.
#include "Varnholt/Tools/FixtureContent.hpp"
#include "Varnholt/Tools/HeadlessRun.hpp"

#include "storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace Varnholt::Tools {
namespace {

// Holds the trace and log as strings, because the streams they were written to end with Play.
struct Played {
    RunResult result;
    std::string trace;
    std::string log;
};

// Plays with fixed seeds and a new store that starts at level 1, so two calls differ only in the
// arguments. The timelines belong to the caller; pass one to record, one to replay, or null for
// neither.
Played Play(BotKind bot, int levels, Kiln::InputTimeline* record, const Kiln::InputTimeline* replay) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", 1);
    std::ostringstream trace;
    std::ostringstream log;
    RunSettings settings;
    settings.seed = 31;
    settings.store = std::move(store);
    settings.content = VarnholtToolsTests::FixtureContentFolder();
    settings.levels = levels;
    settings.bot = bot;
    settings.botSeed = 5;
    settings.record = record;
    settings.replay = replay;
    settings.trace = &trace;
    settings.log = &log;
    settings.stuckSeconds = 120;
    // The settings point to the local streams, which are declared earlier and so outlive the run.
    // Their text is copied only after Run returns, when the output is complete.
    HeadlessRun run(std::move(settings));
    Played played{run.Run(), {}, {}};
    played.trace = trace.str();
    played.log = log.str();
    return played;
}

TEST(LevelAfterLevel, NextAfterACompletionPlaysTheFollowingLevels) {
    const Played played = Play(BotKind::Careful, 3, nullptr, nullptr);
    ASSERT_EQ(played.result.status, RunResult::Status::Finished) << played.result.message << "\n"
                                                                 << played.log;
    ASSERT_EQ(played.result.outcomes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(played.result.outcomes[static_cast<std::size_t>(i)].level, i + 1);
        EXPECT_TRUE(played.result.outcomes[static_cast<std::size_t>(i)].completed);
    }
    EXPECT_NE(played.log.find("Level 3, attempt 1"), std::string::npos) << played.log;
}

TEST(LevelAfterLevel, RetryAfterAFailurePlaysTheSameLevelAgain) {
    // The count is of plays, not of different levels: the lost first play and its retry use up
    // both, so the second outcome is level 1, attempt 2.
    const Played played = Play(BotKind::Careless, 2, nullptr, nullptr);
    ASSERT_EQ(played.result.status, RunResult::Status::Finished) << played.result.message << "\n"
                                                                 << played.log;
    ASSERT_EQ(played.result.outcomes.size(), 2u);
    EXPECT_FALSE(played.result.outcomes[0].completed);
    EXPECT_EQ(played.result.outcomes[1].level, 1);
    EXPECT_EQ(played.result.outcomes[1].attempt, 2);
    EXPECT_NE(played.log.find("Level 1, attempt 2"), std::string::npos) << played.log;
}

TEST(LevelAfterLevel, AReplayOfSeveralLevelsRepeatsTheTraceByteForByte) {
    Kiln::InputTimeline input;
    const Played first = Play(BotKind::Careful, 3, &input, nullptr);
    ASSERT_EQ(first.result.status, RunResult::Status::Finished) << first.result.message;
    // The same bot and seeds are used as in the recording, with the recorded timeline now given as
    // the replay.
    const Played again = Play(BotKind::Careful, 3, nullptr, &input);
    ASSERT_EQ(again.result.status, RunResult::Status::Finished) << again.result.message;
    EXPECT_EQ(first.trace, again.trace);
    EXPECT_EQ(first.result.frames, again.result.frames);
    // Makes sure the matching traces really reach the third level, since two traces that both
    // ended early could be equal too.
    EXPECT_NE(first.trace.find("\"level\":3"), std::string::npos);
}

} // namespace
} // namespace Varnholt::Tools
