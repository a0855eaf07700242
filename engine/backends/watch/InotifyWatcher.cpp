// The kernel's form of FileWatcher on Linux (inotify): one watch per folder, added for folders made
// while watching. Elsewhere (and in the browser) Open gives the scanning form.
#include "backends/watch/FileWatcher.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

namespace Kiln {

namespace {

constexpr std::uint32_t Watched =
    IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE_SELF;

class InotifyWatcher final : public FileWatcher {
public:
    // Non-blocking reads are what let ReadEvents drain the queue until `read` fails, rather than
    // hang once it is empty.
    explicit InotifyWatcher(std::filesystem::path folder)
        : _folder(std::move(folder)), _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (_fd < 0) {
            throw std::runtime_error("cannot watch " + _folder.string() + ": " + std::strerror(errno));
        }
        // A constructor that throws never reaches the destructor, so the descriptor is closed by
        // hand here.
        if (!std::filesystem::is_directory(_folder)) {
            close(_fd);
            throw std::runtime_error("cannot watch " + _folder.string() + ": it is not a folder");
        }
        WatchTree({});
    }
    ~InotifyWatcher() override { close(_fd); }
    InotifyWatcher(const InotifyWatcher&) = delete;
    InotifyWatcher& operator=(const InotifyWatcher&) = delete;

    std::vector<std::filesystem::path> Changes(std::chrono::milliseconds wait,
                                               std::chrono::milliseconds settle) override {
        std::vector<std::filesystem::path> changed;
        if (Readable(wait)) {
            ReadEvents(changed);
            // Each batch restarts the settle time: at 40 ms, writes at 0, 30 and 60 ms come back
            // together, at about 100 ms.
            while (Readable(settle)) {
                ReadEvents(changed);
            }
        }
        // One save can raise several events for a file, and `unique` drops only neighbours, so the
        // sort must come first.
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        return changed;
    }

private:
    bool Readable(std::chrono::milliseconds wait) const {
        pollfd entry{_fd, POLLIN, 0};
        return poll(&entry, 1, static_cast<int>(wait.count())) > 0 && (entry.revents & POLLIN) != 0;
    }

    // The folder `relative` and every folder below it.
    void WatchTree(const std::filesystem::path& relative) {
        const std::filesystem::path folder = _folder / relative;
        // The watch is added before the listing, so a subfolder made in between is still noticed.
        // Adding a folder twice returns the same descriptor; a folder moved within the tree
        // therefore just has its old path overwritten in `_folders`.
        const int watch = inotify_add_watch(_fd, folder.c_str(), Watched);
        if (watch >= 0) {
            _folders[watch] = relative;
        }
        // With error codes, a folder that vanishes during the walk ends its own listing instead of
        // throwing.
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code kind;
            if (it->is_directory(kind)) {
                WatchTree(relative / it->path().filename());
            }
        }
    }

    void ReadEvents(std::vector<std::filesystem::path>& changed) {
        alignas(inotify_event) std::array<char, 16384> buffer{};
        while (true) {
            const ssize_t length = read(_fd, buffer.data(), buffer.size());
            if (length <= 0) {
                return;
            }
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                Note(*event, changed);
                // Records vary in size: `len` counts the name with its null padding, so a 16-byte
                // header with a `len` of 16 advances `at` by 32.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    // Events about a watched folder itself carry no name (`len` is 0) and are dropped. Subfolders
    // are never reported as changes; one created or moved in is watched from here on.
    void Note(const inotify_event& event, std::vector<std::filesystem::path>& changed) {
        const auto folder = _folders.find(event.wd);
        if (folder == _folders.end() || event.len == 0) {
            return;
        }
        const std::filesystem::path file = folder->second / std::string(event.name);
        if ((event.mask & IN_ISDIR) == 0) {
            changed.push_back(file);
        } else if ((event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
            WatchTree(file);
        }
    }

    std::filesystem::path _folder;
    int _fd;
    // The root is stored as an empty path, so a file directly in it is reported by its bare name.
    std::map<int, std::filesystem::path> _folders; // watch descriptor -> folder, relative
};

} // namespace

std::unique_ptr<FileWatcher> FileWatcher::Open(const std::filesystem::path& folder) {
    return std::make_unique<InotifyWatcher>(folder);
}

} // namespace Kiln

#else

namespace Kiln {

std::unique_ptr<FileWatcher> FileWatcher::Open(const std::filesystem::path& folder) {
    return Polling(folder);
}

} // namespace Kiln

#endif
