/*
 * Plays one level headlessly and records how the tooth count develops. OfBot and OfPath differ
 * only in the steering they pass to PlayLevel, which selects the level through a store, wraps the
 * steering so that a sample is taken before it acts, and runs the game to its end. The steering
 * objects live on the callers' stack and are captured by reference, which holds because the run
 * finishes before PlayLevel returns.
 */
#include "Varnholt/Tools/ToothProfile.hpp"

#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/HeadlessRun.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"
#include "Varnholt/Tools/PathFollower.hpp"

#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "storage/MemoryStore.hpp"

#include <memory>

namespace Varnholt::Tools {

namespace {

using Input = decltype(RunSettings::input);

// Records nothing while the player is missing or inactive. Counts read as 5, 5, 8, 8 leave two
// samples, 5 and 8, each with the z at which it was first read.
void Sample(std::vector<ToothProfile::Sample>& samples) {
    const auto* game = Varnholt::Manager::GameManager::Instance();
    const auto* player = game ? game->player.Get() : nullptr;
    if (!player || !player->Object().ActiveInHierarchy()) {
        return;
    }
    const int teeth = player->ToothCount();
    if (samples.empty() || samples.back().teeth != teeth) {
        samples.push_back({player->Transform().Position().z, teeth});
    }
}

ToothProfile PlayLevel(const std::filesystem::path& content, int level, const Input& steer) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", level);
    RunSettings settings;
    // The seed depends only on the level, so bot and path runs of the same level start from the
    // same one.
    settings.seed = LevelCheck::GameSeed + static_cast<std::uint64_t>(level);
    settings.store = std::move(store);
    settings.content = content;
    settings.levels = 1;
    ToothProfile profile;
    // The profile is declared before the run and so outlives the callback that writes into it.
    settings.input = [&profile, &steer](double now, float frame, Kiln::Engine& engine,
                                        std::vector<Kiln::InputEvent>& out) {
        Sample(profile.samples);
        steer(now, frame, engine, out);
    };
    HeadlessRun run(std::move(settings));
    profile.result = run.Run();
    // A run may end without an outcome, which counts as not completed.
    profile.completed = !profile.result.outcomes.empty() && profile.result.outcomes.front().completed;
    return profile;
}

} // namespace

ToothProfile ToothProfile::OfBot(const std::filesystem::path& content, int level, BotKind bot) {
    Bot steering(bot, bot == BotKind::Careful ? LevelCheck::CarefulBotSeed : LevelCheck::CarelessBotSeed);
    return PlayLevel(
        content, level,
        [&steering](double now, float frame, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out) {
            steering.Act(now, frame, engine, out);
        });
}

ToothProfile ToothProfile::OfPath(const std::filesystem::path& content, int level,
                                  const std::vector<Solver::Waypoint>& path, const ValidationRules& rules) {
    PathFollower follower(path, rules);
    return PlayLevel(
        content, level,
        [&follower](double now, float frame, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out) {
            follower.Act(now, frame, engine, out);
        });
}

} // namespace Varnholt::Tools
