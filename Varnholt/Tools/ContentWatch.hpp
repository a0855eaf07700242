// The designer's watch (--previews DIR --watch): after every save in the content folder, the content
// check runs again and the previews of the levels the changed files touch are written again. A level's
// own file touches that level; any other file (a shared template, the scene's list, the configuration)
// may change every level, so it touches them all. Content that no longer loads is reported by the check
// and its previews are left as they were until a later save mends it.
//
// The watcher (Kiln::FileWatcher) and the previews' writer are given, so the watch itself runs without
// a display; each round says on `out` what changed, what the check found and how long the new previews
// took after the change was noticed.
#pragma once

#include "backends/watch/FileWatcher.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Varnholt::Tools {

class ContentWatch {
public:
    // Writes the previews of these levels (from 1); false when one could not be written.
    using PreviewWriter = std::function<bool(const std::vector<int>& levels)>;

    ContentWatch(std::filesystem::path content, PreviewWriter writer, std::ostream& out)
        : _content(std::move(content)), _writer(std::move(writer)), _out(out) {}

    // The content check and every level's preview, as the watch begins.
    void Begin();
    // Waits up to `wait` for a change; when one comes, checks and rewrites what it touches. True when
    // there was a change.
    bool Round(Kiln::FileWatcher& watcher, std::chrono::milliseconds wait);

    // The levels (from 1) that changes to `changed` touch, given each level's file.
    static std::vector<int> LevelsTouched(const std::vector<std::filesystem::path>& changed,
                                          const std::vector<std::string>& levelFiles);

private:
    // Runs the content check; gives each listed level's file, or nothing when the content does not load.
    std::vector<std::string> Check();

    std::filesystem::path _content;
    PreviewWriter _writer;
    std::ostream& _out;
};

} // namespace Varnholt::Tools
