// The engine log: info, warning and error lines, each optionally naming the scene object it is about.
// Output goes to a sink; tests install a capturing sink and assert on what was written.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context; // name of the object the line is about, or empty
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, std::string_view context = {});
    static void Warning(std::string_view message, std::string_view context = {});
    static void Error(std::string_view message, std::string_view context = {});
    static void Write(LogLevel level, std::string_view message, std::string_view context = {});

    // Replaces the sink and returns the previous one. The default sink writes to stderr.
    static Sink SetSink(Sink sink);
    static void SetQuiet(bool quiet); // the default sink drops info lines when quiet
};

// Captures every log line for its lifetime (for tests), restoring the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(std::string_view text, LogLevel level) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    Log::Sink _previous;
};

} // namespace Kiln
