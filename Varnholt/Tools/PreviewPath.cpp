/*
 * Plays one level headless with the careful bot and gathers the points the player passes through.
 * A tally subscribed to the game's events tells the frame loop when the level has ended. Loading
 * errors, driver failures and running out of time come back as a message in the result.
 */
#include "Varnholt/Tools/PreviewPath.hpp"

#include "Varnholt/Play/FrameDriver.hpp"
#include "Varnholt/Play/HeadlessHost.hpp"
#include "Varnholt/Play/LevelTally.hpp"
#include "Varnholt/Tools/Bot.hpp"
#include "Varnholt/Tools/LevelCheck.hpp"

#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "storage/MemoryStore.hpp"

#include <glm/geometric.hpp>

namespace Varnholt::Tools {

namespace {

// Listens for the run's whole life, also when loading the scene throws.
class Listening {
public:
    // Holds references only, so the game and the tally must both outlive it. Play declares it
    // after them, and it is therefore destroyed, and unsubscribed, first.
    Listening(Play::GameEngine& game, Play::LevelTally& tally) : _game(game), _tally(tally) {
        _game.Events().Subscribe(_tally);
    }
    ~Listening() { _game.Events().Unsubscribe(_tally); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    Play::GameEngine& _game;
    Play::LevelTally& _tally;
};

void Keep(std::vector<Kiln::Vec3>& points) {
    const auto* game = Varnholt::Manager::GameManager::Instance();
    const auto* player = game ? game->player.Get() : nullptr;
    if (!player || !player->Object().ActiveInHierarchy()) {
        return;
    }
    const Kiln::Vec3 at = player->Transform().Position();
    // Measured from the last point kept, not the last position seen, so slow movement still adds
    // up to a new point.
    if (points.empty() || glm::distance(points.back(), at) >= PreviewPath::PointSpacing) {
        points.push_back(at);
    }
}

} // namespace

PreviewPath PreviewPath::Play(const std::filesystem::path& content, int level) {
    auto store = std::make_unique<Kiln::MemoryStore>();
    store->SetInt("level", level);
    Play::GameEngineSetup setup;
    // The same sum as in PathRecording::Make, so a level gets the same seed in both.
    setup.seed = LevelCheck::GameSeed + static_cast<std::uint64_t>(level);
    setup.content = content;
    Play::HeadlessHost host(std::move(store));
    Play::FrameDriver driver(host, std::move(setup), {.timescale = 1, .fixedStep = true, .frameCap = 0});
    Play::GameEngine& game = driver.Game();
    const Play::RunClock& clock = driver.Clock();
    Play::LevelTally tally{clock};
    const Listening listening(game, tally);
    PreviewPath path;
    try {
        game.LoadGame();
    } catch (const std::exception& error) {
        path.message = error.what();
        return path;
    }
    Bot bot(BotKind::Careful, LevelCheck::CarefulBotSeed);
    driver.SetInput(&bot);
    // Frame comes last in the condition, so no further frame is played once an ending is counted
    // or the time is up. The limit is on the run clock's seconds.
    while (tally.Endings() == 0 && clock.Seconds() < StuckSeconds && driver.Frame()) {
        Keep(path.points);
    }
    // Checked before the endings, so a failure is reported as itself and not as a level that did
    // not end. The points gathered so far stay in the result.
    if (driver.Failure()) {
        path.message = *driver.Failure();
        return path;
    }
    path.ended = tally.Endings() > 0;
    // An ending alone is not a success: the last outcome must exist and be marked completed.
    path.completed = path.ended && tally.LastOutcome() && tally.LastOutcome()->completed;
    if (!path.ended) {
        path.message = "level " + std::to_string(level) + " did not end within " +
                       std::to_string(static_cast<int>(StuckSeconds)) + " simulated seconds";
    }
    return path;
}

} // namespace Varnholt::Tools
