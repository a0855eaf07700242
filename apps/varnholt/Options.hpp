// The program's command line. The game itself has no options; these configure the run around it: how
// many levels to play, the seed, the bot, where the save store lives, the trace, recording and replay,
// the run's sound as a WAV file, a window or headless, a screenshot, a clip, level previews, the editor's
// shapes drawn over the game and the frame-time overlay, one level on a throwaway store, the content
// folder, and the designer tools (the validator, the level check, the solver and the level generator).
//
// Parse accepts "--name value" and "--name=value" and refuses anything it does not understand with a
// UsageError whose message says what is wrong (the program then exits with 2). Options that cannot
// work together are refused the same way, rather than one of them being silently ignored.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"
#include "Varnholt/Tools/DifficultyBand.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace VarnholtApp {

struct Options {
    enum class Mode { Run, Validate, CheckLevels, Solve, BalanceReport, Generate };
    // Auto: a window when there is a display and the window backend is built, headless otherwise.
    enum class Display { Auto, Window, Headless };

    static constexpr int DefaultLevels = 3;

    bool help = false;
    Mode mode = Mode::Run;
    int levels = DefaultLevels;
    bool levelsGiven = false; // a window plays on until it is closed unless --levels is given
    bool botGiven = false;    // in a window the player plays unless --bot is given
    Display display = Display::Auto;
    bool touch = false; // in a window the mouse button acts as finger 0 instead of the pointer
    int fps = 0;        // in a window: a frame-rate cap (0: vsync alone paces the frames)
    std::optional<std::uint64_t> seed;
    Varnholt::Tools::BotKind bot = Varnholt::Tools::BotKind::Careful;
    std::filesystem::path dataDir;
    std::filesystem::path trace;
    std::filesystem::path record;
    std::filesystem::path replay;
    std::filesystem::path audioOut;
    bool timing = false; // headless: report the game thread's processor time after the first level ending
    std::optional<int> level;
    std::filesystem::path content; // empty: the default content folder
    std::filesystem::path screenshot;
    std::filesystem::path clip;
    static constexpr double LongestClipSeconds = 30;
    double clipSeconds = 0;         // --for: how long the clip runs, in simulated seconds
    double at = 0;                  // simulated seconds into the run at which the screenshot is taken
    std::filesystem::path previews; // set: write a picture of every level into this folder and exit
    std::filesystem::path paths;    // --solve: write the best and worst paths as records into this folder
    std::filesystem::path balanceReport; // --balance-report: the folder the report is written into
    bool watch = false;        // --previews: then rewrite the previews of changed levels after every save
    bool debugDraw = false;    // in a window or a screenshot: the level editor's shapes on top
    bool showFps = false;      // in a window: the frame-time overlay from the start (F3 toggles it)
    int generate = 0;          // --generate: how many levels
    std::filesystem::path out; // --generate: the new content folder
    Varnholt::Tools::DifficultyBand band; // --generate: each level's difficulty
    int width = 1080;
    int height = 1920;

    // The arguments after the program name. Throws UsageError.
    static Options Parse(const std::vector<std::string>& args);
    static std::string HelpText();
};

} // namespace VarnholtApp
