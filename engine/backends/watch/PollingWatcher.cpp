// The scanning form of FileWatcher: every file's modification time and size, compared with the last
// scan's.
#include "backends/watch/FileWatcher.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <thread>

namespace Kiln {

namespace {

struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
};

using Scan = std::map<std::filesystem::path, Stamp>;

// The error_code overloads keep a file or folder that vanishes mid-scan from throwing. When the
// folder cannot be opened or the walk cannot advance, the scan ends with what it has so far.
Scan ScanFolder(const std::filesystem::path& folder) {
    Scan scan;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError)) {
            const Stamp stamp{it->last_write_time(fileError), it->file_size(fileError)};
            // A file deleted before its stamp is read sets fileError and is left out, so
            // Differences sees it as gone.
            if (!fileError) {
                scan.emplace(it->path().lexically_relative(folder), stamp);
            }
        }
    }
    return scan;
}

// Appends new, altered and deleted files without clearing `changed`, so two comparisons can gather
// into one list. Stamps are tested for inequality, so a file put back with an older time counts
// too.
void Differences(const Scan& before, const Scan& after, std::vector<std::filesystem::path>& changed) {
    for (const auto& [file, stamp] : after) {
        const auto was = before.find(file);
        if (was == before.end() || !(was->second == stamp)) {
            changed.push_back(file);
        }
    }
    for (const auto& [file, stamp] : before) {
        if (!after.contains(file)) {
            changed.push_back(file);
        }
    }
}

class PollingWatcher final : public FileWatcher {
public:
    static constexpr std::chrono::milliseconds Interval{100};

    explicit PollingWatcher(std::filesystem::path folder) : _folder(std::move(folder)) {
        if (!std::filesystem::is_directory(_folder)) {
            throw std::runtime_error("cannot watch " + _folder.string() + ": it is not a folder");
        }
        // The baseline: the first Changes reports only what differs from this moment.
        _last = ScanFolder(_folder);
    }

    // Scans at least once, even with a zero wait, and returns an empty list when the time runs
    // out.
    std::vector<std::filesystem::path> Changes(std::chrono::milliseconds wait,
                                               std::chrono::milliseconds settle) override {
        std::vector<std::filesystem::path> changed;
        const auto until = std::chrono::steady_clock::now() + wait;
        while (true) {
            Scan scan = ScanFolder(_folder);
            Differences(_last, scan, changed);
            _last = std::move(scan);
            if (!changed.empty() || std::chrono::steady_clock::now() >= until) {
                break;
            }
            // Capped by the time left: a wait of 250 ms scans at about 0, 100, 200 and 250 ms.
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                Interval, until - std::chrono::steady_clock::now()));
        }
        if (!changed.empty()) {
            // Lets a burst of writes finish, so that the files of one save come back together.
            std::this_thread::sleep_for(settle);
            Scan scan = ScanFolder(_folder);
            Differences(_last, scan, changed);
            _last = std::move(scan);
        }
        // A file that changed in both scans is listed twice, and unique drops only neighbours, so
        // the sort comes first.
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        return changed;
    }

private:
    std::filesystem::path _folder;
    Scan _last;
};

} // namespace

std::unique_ptr<FileWatcher> FileWatcher::Polling(const std::filesystem::path& folder) {
    return std::make_unique<PollingWatcher>(folder);
}

} // namespace Kiln
