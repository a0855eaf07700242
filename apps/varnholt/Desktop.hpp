// The program on a desktop: playing in a window and writing screenshots, with the OpenGL renderer and
// the desktop window. Where the window backend is not built, Built() is false and both report that
// they are not available (exit status 1), so the rest of the program never depends on it.
#pragma once

#include "BotKind.hpp"
#include "storage/KeyValueStore.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace VarnholtApp::Desktop {

struct PlaySettings {
    std::uint64_t seed = 0;
    std::unique_ptr<Kiln::KeyValueStore> store;
    std::filesystem::path content;
    std::filesystem::path dataDirectory;
    std::optional<BotKind> bot; // none: the player plays
    std::optional<int> levels;  // none: until the window is closed
    std::uint64_t botSeed = 0;
    bool touch = false; // the mouse button acts as finger 0
    int fps = 0;        // frame-rate cap; 0: none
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
};

bool Built();
int PlayInWindow(PlaySettings settings, std::ostream& out, std::ostream& err);
int WriteScreenshot(ShotSettings settings, std::ostream& out, std::ostream& err);

} // namespace VarnholtApp::Desktop
