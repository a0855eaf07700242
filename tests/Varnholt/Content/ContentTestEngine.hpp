// A running engine over the game's content folder, with the game's component and asset kinds, that
// plays a level with the tools' bot, through the input layer as a finger would: the careful bot takes
// the lane of each gate row that leaves the most teeth, the careless one the lane that leaves the fewest.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"
#include "runtime/Engine.hpp"

#include <filesystem>
#include <string>

namespace ContentTesting {

struct RunResult {
    bool completed = false;
    bool failed = false;
    double seconds = 0;
    std::string log; // the tooth count each time it changes, for failure messages
};

class ContentTestEngine {
public:
    static constexpr double LevelTimeLimit = 180; // simulated seconds

    // The content folder: VARNHOLT_CONTENT when set, else the repository's content folder.
    static std::filesystem::path ContentRoot();

    ContentTestEngine();

    void LoadGame();
    // Plays the level from its start on a fresh load of the scene, as a result button would.
    RunResult PlayLevel(int level, Varnholt::Tools::BotKind bot);

    Kiln::Engine engine;
};

} // namespace ContentTesting
