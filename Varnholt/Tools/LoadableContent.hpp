// The content with its unloadable level files set aside, so that one broken level does not stop the
// check of all the others. The scene "Game" loads every level it lists, so a single level file that
// fails to load fails the scene. When it does, each listed level is loaded alone and the failures are
// kept with their error (file and line); the content is then copied into a folder of its own whose scene
// lists, in each failed level's place, a level that loads (so every other level keeps its number and
// its run is the same). The copy is removed with this object.
//
// When the scene loads as it is, nothing is copied and Folder() is the content itself; when it fails
// for another reason, or no level loads, Folder() is the content and Failure() says why.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Varnholt::Play {
class GameEngine;
}

namespace Varnholt::Tools {

class LoadableContent {
public:
    explicit LoadableContent(const std::filesystem::path& content);
    ~LoadableContent();
    LoadableContent(const LoadableContent&) = delete;
    LoadableContent& operator=(const LoadableContent&) = delete;

    // Where the loadable levels can be played.
    const std::filesystem::path& Folder() const { return _folder; }
    // The levels (from 1) that fail to load, with their errors.
    const std::map<int, std::string>& Unloadable() const { return _unloadable; }
    // How many levels the scene lists (0 when the scene cannot be read).
    int LevelCount() const { return _levelCount; }
    // Why no level can be played, when none can.
    const std::optional<std::string>& Failure() const { return _failure; }

private:
    void SetAside(Play::GameEngine& game, const std::filesystem::path& content,
                  const std::string& sceneError);

    std::filesystem::path _folder;
    std::filesystem::path _copy; // set: the copy made, removed at the end
    std::map<int, std::string> _unloadable;
    int _levelCount = 0;
    std::optional<std::string> _failure;
};

} // namespace Varnholt::Tools
