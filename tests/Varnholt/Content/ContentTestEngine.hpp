// A running engine over the game's content folder, with the game's component and asset kinds, and a
// small steering runner that plays a level through the input layer: each frame it aims the finger at
// the lane of the gate row ahead that leaves the most (or the fewest) teeth.
#pragma once

#include "runtime/Engine.hpp"

#include <filesystem>
#include <string>

namespace ContentTesting {

enum class Choice { MostTeeth, FewestTeeth };

struct RunResult {
    bool completed = false;
    bool failed = false;
    double seconds = 0;
    std::string log; // the tooth count after each gate row and objective, for failure messages
};

class ContentTestEngine {
public:
    static constexpr double LevelTimeLimit = 180; // simulated seconds

    // The content folder: VARNHOLT_CONTENT when set, else the repository's content folder.
    static std::filesystem::path ContentRoot();

    ContentTestEngine();

    void LoadGame();
    // Plays the level from its start on a fresh load of the scene, as a result button would.
    RunResult PlayLevel(int level, Choice choice);

    Kiln::Engine engine;

private:
    void Steer(Choice choice, RunResult& result);

    float _fingerX = 0;
    float _lastRowZ = -1;
};

} // namespace ContentTesting
