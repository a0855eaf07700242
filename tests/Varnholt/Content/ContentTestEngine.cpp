/*
 * Builds an engine over the content folder from fixed seeds and plays one level per call on a new
 * load of the scene. PlayLevel stores the level number, loads the scene, then alternates one bot
 * step with one engine frame until a result panel shows or simulated time runs out. The game's
 * managers are reached through static instances, so they are read after the load.
 */
#include "Varnholt/Content/ContentTestEngine.hpp"

#include "Varnholt/Art/GameSprites.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Registration/GameIdentity.hpp"
#include "Varnholt/Registration/RegisterGameComponents.hpp"
#include "Varnholt/Tools/Bot.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

namespace ContentTesting {

namespace {

constexpr std::uint64_t BotSeed = 11;

int ToothCount() {
    const auto* game = Varnholt::Manager::GameManager::Instance();
    return game && game->player ? game->player->ToothCount() : 0;
}

} // namespace

std::filesystem::path ContentTestEngine::ContentRoot() {
    if (const char* root = std::getenv("VARNHOLT_CONTENT")) {
        return root;
    }
    return std::filesystem::path(__FILE__).parent_path() / "../../../content";
}

ContentTestEngine::ContentTestEngine()
    : engine([] {
          Kiln::EngineSetup setup;
          setup.seed = 7;
          setup.contentRoot = ContentRoot();
          setup.identity = Varnholt::GameIdentity();
          setup.sprites = Varnholt::Art::GameSprites();
          return setup;
      }()) {
    // Needs the built engine's registry and assets, and must come before the first scene load,
    // which uses the registered kinds.
    Varnholt::RegisterGameComponents(engine.Registry(), engine.Assets());
}

void ContentTestEngine::LoadGame() {
    engine.Scenes().LoadSceneNow("Game");
}

RunResult ContentTestEngine::PlayLevel(int level, Varnholt::Tools::BotKind kind) {
    engine.Tweens().StopAll();
    engine.Store().SetInt("level", level);
    LoadGame();
    engine.RunFrames(1);

    Varnholt::Tools::Bot bot(kind, BotSeed);
    RunResult result;
    // No real count is -1, so the first count is logged too: counts 4, 4, 7 give " 4 7".
    int teeth = -1;
    const auto* ui = Varnholt::Manager::UIManager::Instance();
    for (double t = 0; t < LevelTimeLimit; t += Kiln::Engine::HeadlessFrameTime) {
        bot.Drive(t, Kiln::Engine::HeadlessFrameTime, engine);
        engine.RunFrames(1);
        // Holds the time at which the last frame began. If the limit is reached, both result flags
        // stay false.
        result.seconds = t;
        if (ui->levelCompletedPanel->Object().ActiveSelf() || ui->levelFailedPanel->Object().ActiveSelf()) {
            result.completed = ui->levelCompletedPanel->Object().ActiveSelf();
            result.failed = ui->levelFailedPanel->Object().ActiveSelf();
            break;
        }
        if (ToothCount() != teeth) {
            teeth = ToothCount();
            result.log += fmt::format(" {}", teeth);
        }
    }
    // The next level starts on a fresh bot, whose finger is up: lift this one's.
    const Kiln::Vec2 screen = engine.Screen().Size();
    engine.Input().Queue(
        {Kiln::InputEventKind::TouchUp, Varnholt::Tools::BotFinger::FingerId, screen * 0.5f});
    // The queued touch needs a frame to be processed.
    engine.RunFrames(1);
    result.log += fmt::format(" end {:.1f} s", result.seconds);
    return result;
}

} // namespace ContentTesting
