/*
 * Ties file changes to preview rewrites. Begin checks the content and has every level written;
 * each later Round waits for changes, runs the check again and passes the writer only the levels
 * those changes touch. Check links the two steps: its list of level files defines the numbering,
 * and an empty list means nothing is written.
 */
#include "Varnholt/Tools/ContentWatch.hpp"

#include "Varnholt/Tools/Validator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace Varnholt::Tools {

std::vector<int> ContentWatch::LevelsTouched(const std::vector<std::filesystem::path>& changed,
                                             const std::vector<std::string>& levelFiles) {
    std::vector<int> touched;
    for (const std::filesystem::path& file : changed) {
        const auto level = std::find(levelFiles.begin(), levelFiles.end(), file.generic_string());
        if (level == levelFiles.end()) {
            // One file that is not a level's own replaces whatever was gathered so far: with three
            // levels the result is 1, 2, 3.
            touched.resize(levelFiles.size());
            std::iota(touched.begin(), touched.end(), 1);
            return touched;
        }
        touched.push_back(static_cast<int>(level - levelFiles.begin()) + 1);
    }
    // Changes to the second, first and again second level's file give 2, 1, 2, which becomes 1, 2,
    // so no preview is written twice.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    return touched;
}

std::vector<std::string> ContentWatch::Check() {
    Validator validator(_content);
    const bool sound = validator.Report(_content, _out);
    std::vector<std::string> files;
    for (const Kiln::SceneObject* level : validator.Levels()) {
        files.push_back(validator.FileOf(*level));
    }
    // Content that has problems but still lists its levels goes on to new previews; only an
    // unsound check without levels leaves them alone.
    if (!sound && files.empty()) {
        _out << "varnholt: the previews stay as they were until the content loads again\n";
    }
    return files;
}

void ContentWatch::Begin() {
    const std::vector<std::string> files = Check();
    std::vector<int> all(files.size());
    std::iota(all.begin(), all.end(), 1);
    _writer(all);
    _out << fmt::format("varnholt: watching {} for changes (Ctrl+C stops)\n", _content.string());
}

bool ContentWatch::Round(Kiln::FileWatcher& watcher, std::chrono::milliseconds wait) {
    const std::vector<std::filesystem::path> changed = watcher.Changes(wait);
    if (changed.empty()) {
        return false;
    }
    // Taken before the check, so the reported time covers both checking and writing.
    const auto noticed = std::chrono::steady_clock::now();
    for (const std::filesystem::path& file : changed) {
        _out << fmt::format("varnholt: changed: {}\n", file.generic_string());
    }
    const std::vector<int> levels = LevelsTouched(changed, Check());
    // The time is reported only when the writer succeeds, but the round counts as a change either
    // way.
    if (!levels.empty() && _writer(levels)) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - noticed;
        _out << fmt::format("varnholt: {} preview{} rewritten {:.2f} s after the change was noticed\n",
                            levels.size(), levels.size() == 1 ? "" : "s", took.count());
    }
    _out.flush();
    return true;
}

} // namespace Varnholt::Tools
