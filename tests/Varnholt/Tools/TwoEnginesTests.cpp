// Engines share nothing: two of them in one process, each playing shipped levels on a thread of its own
// at the same time, write the traces and logs of the same runs made alone. A manager, rig, pooler or
// configuration found through another engine's world would change what the bot meets, and so the trace.
#include "Varnholt/Support/ShippedContent.hpp"
#include "Varnholt/Tools/HeadlessRun.hpp"

#include "storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <sstream>
#include <thread>

namespace Varnholt::Tools {
namespace {

struct Played {
    RunResult::Status status = RunResult::Status::Finished;
    std::string message;
    std::string trace;
    std::string log;
};

struct RunOf {
    std::uint64_t seed;
    int level;
    BotKind bot;
};

// The shipped content: VARNHOLT_CONTENT when set, else the repository's content folder.
using VarnholtTesting::ShippedContent;

// The run's engine is built on the calling thread, which then waits at `start` (when given) so that two
// runs play at the same time rather than one after the other.
Played Play(const RunOf& run, std::latch* start = nullptr) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", run.level);
    std::ostringstream trace;
    std::ostringstream log;
    RunSettings settings;
    settings.seed = run.seed;
    settings.store = std::move(store);
    settings.content = ShippedContent();
    settings.levels = 3;
    settings.bot = run.bot;
    settings.botSeed = run.seed + 1;
    settings.trace = &trace;
    settings.log = &log;
    HeadlessRun headless(std::move(settings));
    if (start) {
        start->arrive_and_wait();
    }
    const RunResult result = headless.Run();
    return {result.status, result.message, trace.str(), log.str()};
}

TEST(TwoEngines, PlayingAtOnceOnTwoThreadsWritesTheTracesOfTheRunsMadeAlone) {
    const RunOf runs[] = {{1, 1, BotKind::Careful}, {5, 4, BotKind::Careless}};
    Played alone[2];
    for (int i = 0; i < 2; ++i) {
        alone[i] = Play(runs[i]);
        ASSERT_EQ(alone[i].status, RunResult::Status::Finished) << alone[i].message;
        ASSERT_FALSE(alone[i].trace.empty());
    }
    ASSERT_NE(alone[0].trace, alone[1].trace) << "the two runs must differ, or cross-talk could not show";
    Played together[2];
    std::latch start(2);
    std::thread first([&] { together[0] = Play(runs[0], &start); });
    std::thread second([&] { together[1] = Play(runs[1], &start); });
    first.join();
    second.join();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(together[i].status, alone[i].status) << together[i].message;
        EXPECT_EQ(together[i].trace, alone[i].trace);
        EXPECT_EQ(together[i].log, alone[i].log);
    }
}

} // namespace
} // namespace Varnholt::Tools
