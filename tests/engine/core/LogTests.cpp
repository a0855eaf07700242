#include "core/Log.hpp"
#include "support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs a sink for the test's lifetime, restoring the previous one.
class SinkFor {
public:
    explicit SinkFor(Kiln::Log::Sink sink) : _previous(Kiln::Log::SetSink(std::move(sink))) {}
    SinkFor(const SinkFor&) = delete;
    SinkFor& operator=(const SinkFor&) = delete;
    ~SinkFor() { Kiln::Log::SetSink(std::move(_previous)); }

private:
    Kiln::Log::Sink _previous;
};

TEST(Log, ALineAllocatesNothingOnceOneAsLongWasWritten) {
    std::size_t characters = 0;
    const SinkFor counting([&characters](const Kiln::LogEntry& entry) {
        characters += entry.message.size() + entry.context.size();
    });
    const std::string longLine(200, 'x');
    const std::string longContext(40, 'o');
    Kiln::Log::Info(longLine, longContext);

    const KilnTests::AllocationCounter counter;
    Kiln::Log::Info("Level completed! (12 seconds)");
    Kiln::Log::Warning(longLine, longContext);
    Kiln::Log::Error("short", "");
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(characters, 2 * 240 + 29 + 5u);
}

// A sink that logs in turn (a forwarding sink that reports its own trouble, say) must not see the line
// it is handling change under it.
TEST(Log, ASinkThatLogsKeepsTheLineItIsHandling) {
    std::vector<std::string> seen;
    bool forwarding = false;
    const SinkFor nested([&](const Kiln::LogEntry& entry) {
        if (!forwarding) {
            forwarding = true;
            Kiln::Log::Warning("inner line", "inner context");
            forwarding = false;
        }
        seen.push_back(entry.message + " / " + entry.context);
    });
    Kiln::Log::Info("outer line", "outer context");
    Kiln::Log::Info("next line");
    EXPECT_EQ(seen, (std::vector<std::string>{"inner line / inner context", "outer line / outer context",
                                              "inner line / inner context", "next line / "}));
}

} // namespace
