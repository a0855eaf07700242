// Which files under a folder changed: written, made, moved in or out, or removed, in the folder or any
// folder below it (also folders made after the watch began). Natively on Linux the kernel tells
// (inotify), so a save is seen at once; elsewhere, and in the browser, the folder is scanned for changed
// modification times and sizes each time it is asked (Polling), which sees the same changes, later.
//
// Changes waits up to `wait` for the first change, then gathers whatever follows within `settle` (an
// editor's save is often several writes and a rename), and returns each changed file once, relative to
// the folder, in order. Nothing is read from the files themselves.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace Kiln {

class FileWatcher {
public:
    static constexpr std::chrono::milliseconds DefaultSettle{40};

    virtual ~FileWatcher() = default;

    virtual std::vector<std::filesystem::path> Changes(std::chrono::milliseconds wait,
                                                       std::chrono::milliseconds settle = DefaultSettle) = 0;

    // The platform's watcher of `folder`; throws std::runtime_error naming the folder and the reason
    // when it cannot be watched.
    static std::unique_ptr<FileWatcher> Open(const std::filesystem::path& folder);
    // The scanning form, on every platform.
    static std::unique_ptr<FileWatcher> Polling(const std::filesystem::path& folder);
};

} // namespace Kiln
