// What one headless run is made of: the seed, the store and folders, how many level endings to play,
// who gives the input (a bot, or a recorded timeline to replay), where the run's input is recorded, and
// where the readable log and the trace go, whether the run's sound is mixed into memory, and whether the
// run measures its own speed.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"

#include "input/InputTimeline.hpp"
#include "runtime/Engine.hpp"
#include "storage/KeyValueStore.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

namespace Varnholt::Tools {

struct RunSettings {
    static constexpr double DefaultStuckSeconds = 600; // ten simulated minutes

    std::uint64_t seed = 0;
    std::unique_ptr<Kiln::KeyValueStore> store; // none: a throwaway store in memory
    std::filesystem::path content;
    std::filesystem::path dataDirectory; // empty: analytics stay in memory
    int levels = 1;
    BotKind bot = BotKind::Careful;
    std::uint64_t botSeed = 0;
    const Kiln::InputTimeline* replay = nullptr; // set: this input instead of the bot's
    // Set: this gives each frame's input instead of the bot (as Bot::Act does); it is recorded the same way.
    std::function<void(double now, float frameSeconds, Kiln::Engine&, std::vector<Kiln::InputEvent>&)> input;
    Kiln::InputTimeline* record = nullptr; // set: the bot's input is added here
    std::ostream* log = nullptr;
    std::ostream* trace = nullptr;
    double stuckSeconds = DefaultStuckSeconds;
    bool audio = false;  // mix the game's sounds in step with simulated time (see Play::HeadlessHost)
    bool timing = false; // measure the game thread's processor time after the first level ending
};

} // namespace Varnholt::Tools
