// A data directory held by one process is refused to a second one, and free again once the first ends,
// however it ends.
#include "backends/process/DirectoryLock.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Kiln {
namespace {

class DirectoryLockTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer;
        // afterwards the same string holds the name of the directory it made.
        std::string pattern = (std::filesystem::temp_directory_path() / "kiln-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    // What a lock taken by another process on `directory` finds.
    static DirectoryLock::State InAnotherProcess(const std::filesystem::path& directory) {
        const pid_t child = fork();
        if (child == 0) {
            const DirectoryLock lock(directory);
            // The result travels back as the exit status, which carries only 8 bits, so every
            // State value has to fit in 0 to 255. _exit runs no destructors or exit handlers, so
            // the child never tears down the test state it copied from the parent.
            _exit(static_cast<int>(lock.Result()));
        }
        int status = 0;
        // Waiting here means the child and its lock are gone before the caller goes on.
        waitpid(child, &status, 0);
        return static_cast<DirectoryLock::State>(WEXITSTATUS(status));
    }

    std::filesystem::path _root;
};

TEST_F(DirectoryLockTest, ASecondProcessFindsTheDirectoryInUseUntilTheFirstLetsGo) {
    const std::filesystem::path data = _root / "not" / "yet" / "there";
    {
        const DirectoryLock first(data);
        ASSERT_EQ(first.Result(), DirectoryLock::State::Held);
        EXPECT_TRUE(std::filesystem::exists(data / DirectoryLock::FileName));
        EXPECT_EQ(InAnotherProcess(data), DirectoryLock::State::InUse);
        // This lock is a temporary that ends with the statement, so it cannot affect the checks
        // below.
        EXPECT_EQ(DirectoryLock(data).Result(), DirectoryLock::State::InUse)
            << "a second holder in this one too";
        EXPECT_EQ(InAnotherProcess(_root), DirectoryLock::State::Held) << "another directory is free";
    }
    EXPECT_EQ(InAnotherProcess(data), DirectoryLock::State::Held);
}

TEST_F(DirectoryLockTest, AHolderKilledOutrightLeavesNoStaleLock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const DirectoryLock lock(_root);
        const char held = lock.Result() == DirectoryLock::State::Held ? 'y' : 'n';
        // The byte tells the parent that the attempt to lock is over; pause then keeps the lock
        // held until a signal comes.
        if (write(ready[1], &held, 1) == 1) {
            pause();
        }
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(DirectoryLock(_root).Result(), DirectoryLock::State::InUse);
    // SIGKILL cannot be caught, so the holder's destructor never runs and only the end of the
    // process can free the lock. The wait matters: kill may return before the process is gone.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(DirectoryLock(_root).Result(), DirectoryLock::State::Held);
    close(ready[0]);
    close(ready[1]);
}

TEST_F(DirectoryLockTest, ADirectoryThatCannotBeMadeIsUnavailableNotInUse) {
    const std::filesystem::path file = _root / "a-file";
    std::filesystem::create_directories(_root);
    FILE* made = fopen(file.c_str(), "w");
    ASSERT_NE(made, nullptr);
    fclose(made);
    // A path below a regular file cannot be created by any user, root included.
    EXPECT_EQ(DirectoryLock(file / "data").Result(), DirectoryLock::State::Unavailable);
}

} // namespace
} // namespace Kiln
