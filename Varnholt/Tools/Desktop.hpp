// The program on a desktop: playing in a window, writing screenshots and level previews, with the
// OpenGL renderer and the desktop window. Where the window backend is not built, Built() is false and
// each reports that it is not available (exit status 1), so the rest of the program never depends on it.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"
#include "storage/KeyValueStore.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace Varnholt::Tools::Desktop {

struct PlaySettings {
    std::uint64_t seed = 0;
    std::unique_ptr<Kiln::KeyValueStore> store;
    std::filesystem::path content;
    std::filesystem::path dataDirectory;
    std::optional<BotKind> bot; // none: the player plays
    std::optional<int> levels;  // none: until the window is closed
    std::uint64_t botSeed = 0;
    bool touch = false;     // the mouse button acts as finger 0
    int fps = 0;            // frame-rate cap; 0: none
    bool debugDraw = false; // the level editor's shapes over the game (see EditorShapes)
    bool showFps = false;   // the frame-time overlay from the start; F3 toggles it
};

struct ShotSettings {
    std::uint64_t seed = 0;
    std::unique_ptr<Kiln::KeyValueStore> store;
    std::filesystem::path content;
    BotKind bot = BotKind::Careful;
    std::uint64_t botSeed = 0;
    std::filesystem::path file;
    double at = 0; // simulated seconds
    int width = 1080;
    int height = 1920;
    bool debugDraw = false;
};

// A moving picture of the bot playing: from `shot.at` for `seconds` simulated seconds, `fps` pictures a
// second, written to `shot.file` as an animated WebP that loops.
struct ClipSettings {
    ShotSettings shot;
    double seconds = 3;
    int fps = 12;
};

// One picture per level (see LevelPreview): level-01.png, level-02.png, ... in `directory`, made
// when missing. With `watch`, the content is then watched and the previews of changed levels written
// again after every save (see ContentWatch), until the program is stopped.
struct PreviewSettings {
    std::filesystem::path content;
    std::filesystem::path directory;
    int width = 1080;
    int height = 1920;
    bool watch = false;
};

bool Built();
int PlayInWindow(PlaySettings settings, std::ostream& out, std::ostream& err);
int WriteScreenshot(ShotSettings settings, std::ostream& out, std::ostream& err);
int WriteClip(ClipSettings settings, std::ostream& out, std::ostream& err);
int WritePreviews(const PreviewSettings& settings, std::ostream& out, std::ostream& err);

} // namespace Varnholt::Tools::Desktop
