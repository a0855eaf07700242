// A process killed at a random moment while it writes: the store it leaves opens cleanly and holds, for
// every key, either the last value whose write had returned or the one being written.
#include "engine/storage/TempDirectory.hpp"

#include "backends/sqlite/SqliteStore.hpp"
#include "core/Log.hpp"
#include "core/Random.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace Kiln {
namespace {

// Long keys rewritten in turn make the table span several pages, so writes move more than one page.
constexpr int PaddingKeys = 60;
constexpr int Rounds = 10;

std::string PaddingKey(int index) {
    return fmt::format("padding-{:02}-{}", index, std::string(80, 'p'));
}

int Modulo(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

// The newest value written to padding key `index` by the time `acknowledged` had returned.
int ExpectedPadding(int index, int acknowledged) {
    return acknowledged - Modulo(acknowledged - index, PaddingKeys);
}

// Step `value` writes the padding key value mod PaddingKeys, then "counter", then reports the value.
// Every start resets the padding keys first, so that the rule of ExpectedPadding holds from step 1.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dataDir, int reportFd) {
    SqliteStore store(dataDir);
    if (!store.IsPersistent()) {
        _exit(3);
    }
    for (int i = 0; i < PaddingKeys; ++i) {
        store.SetInt(PaddingKey(i), ExpectedPadding(i, 0));
    }
    for (int value = 1;; ++value) {
        store.SetInt(PaddingKey(Modulo(value, PaddingKeys)), value);
        store.SetInt("counter", value);
        if (write(reportFd, &value, sizeof value) != sizeof value) {
            _exit(4);
        }
    }
}

// Kills the writer once it has reported at least one write and a random time more has passed; returns
// the last value it reported.
int KillWriterAtRandom(pid_t child, int reportFd, Random& random) {
    int acknowledged = 0;
    if (read(reportFd, &acknowledged, sizeof acknowledged) != sizeof acknowledged) {
        ADD_FAILURE() << "the writer stopped before its first write";
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 40000)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
    for (int value = 0; read(reportFd, &value, sizeof value) == sizeof value;) {
        acknowledged = value;
    }
    return acknowledged;
}

void ExpectOldOrNew(const SqliteStore& store, int acknowledged) {
    const int counter = store.GetInt("counter", -1);
    EXPECT_TRUE(counter == acknowledged || counter == acknowledged + 1)
        << "counter " << counter << " after acknowledged " << acknowledged;
    const int inFlight = Modulo(acknowledged + 1, PaddingKeys);
    for (int i = 0; i < PaddingKeys; ++i) {
        const int value = store.GetInt(PaddingKey(i), INT32_MIN);
        const bool newOne = i == inFlight && value == acknowledged + 1;
        EXPECT_TRUE(value == ExpectedPadding(i, acknowledged) || newOne)
            << "padding " << i << " holds " << value;
    }
    EXPECT_EQ(store.Entries().size(), static_cast<std::size_t>(PaddingKeys + 1));
}

TEST(SqliteStoreKill, StoreHoldsOldOrNewValueAfterTheWriterIsKilled) {
    KilnTests::TempDirectory temp;
    Random random;
    SCOPED_TRACE(testing::Message() << "random seed " << random.SeedValue());
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(temp.Path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        const int acknowledged = KillWriterAtRandom(child, pipeFds[0], random);
        close(pipeFds[0]);

        LogCapture log;
        SqliteStore store(temp.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the store was not damaged";
        ExpectOldOrNew(store, acknowledged);
    }
}

} // namespace
} // namespace Kiln
