/*
 * Hands each log line as a LogEntry to one process-wide sink, which prints to stderr until SetSink
 * replaces it. Info, Warning and Error pass through Write, which fills the calling thread's reused
 * entry, or builds a temporary one when that cannot be had. LogCapture swaps itself in as the sink
 * and puts the previous one back, so nested captures must end in reverse order.
 */
#include "core/Log.hpp"

#include <cstdio>

namespace Kiln {
namespace {

bool quietSink = false;

void WriteToStderr(const LogEntry& entry) {
    if (quietSink && entry.level == LogLevel::Info) {
        return;
    }
    // Indexed by the level's value, so the order must match LogLevel: Warning is 1 and picks
    // "warning".
    static constexpr const char* prefixes[] = {"info", "warning", "error"};
    const char* prefix = prefixes[static_cast<int>(entry.level)];
    if (entry.context.empty()) {
        std::fprintf(stderr, "[%s] %s\n", prefix, entry.message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s (%s)\n", prefix, entry.message.c_str(), entry.context.c_str());
    }
}

// The local static is built on first use, so a line logged during static initialisation still
// finds a sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

// This thread's entry, reused for every line: once a line of some length was written, writing another
// allocates nothing. A sink that logs in turn gets a fresh entry, as does a line written after the
// thread's storage is gone at thread end.
class ReusedEntry {
public:
    ReusedEntry() = default;
    ReusedEntry(const ReusedEntry&) = delete;
    ReusedEntry& operator=(const ReusedEntry&) = delete;
    ~ReusedEntry() { gone = true; }

    static ReusedEntry* Free() {
        if (gone) {
            return nullptr;
        }
        thread_local ReusedEntry reused;
        return reused._inUse ? nullptr : &reused;
    }

    void Write(LogLevel level, std::string_view message, std::string_view context) {
        _entry.level = level;
        _entry.message.assign(message);
        _entry.context.assign(context);
        // Marked before the sink runs, so that a nested log call cannot overwrite the strings this
        // sink is reading.
        _inUse = true;
        const Finally release{_inUse};
        CurrentSink()(_entry);
    }

private:
    // Frees the entry again even when the sink throws.
    class Finally {
    public:
        explicit Finally(bool& inUse) : _inUse(&inUse) {}
        Finally(const Finally&) = delete;
        Finally& operator=(const Finally&) = delete;
        ~Finally() { *_inUse = false; }

    private:
        bool* _inUse;
    };

    // Kept outside the object because it is read after the object's destruction.
    static inline thread_local constinit bool gone = false;
    LogEntry _entry{LogLevel::Info, {}, {}};
    bool _inUse = false;
};

} // namespace

void Log::Info(std::string_view message, std::string_view context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, std::string_view context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, std::string_view context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    if (ReusedEntry* reused = ReusedEntry::Free()) {
        reused->Write(level, message, context);
        return;
    }
    CurrentSink()(LogEntry{level, std::string(message), std::string(context)});
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Calling an empty std::function throws, so an empty sink brings back the stderr one.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    quietSink = quiet;
}

LogCapture::LogCapture() {
    // Copies the entry, since the next line may overwrite it. The lambda holds this, so the
    // capture must stay in place.
    _previous = Log::SetSink([this](const LogEntry& entry) { _entries.push_back(entry); });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

// Searches messages, not contexts; an empty text matches any entry of the level.
bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const auto& entry : _entries) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const auto& entry : _entries) {
        count += entry.level == level ? 1 : 0;
    }
    return count;
}

} // namespace Kiln
