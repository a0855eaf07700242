#include "WebGame.hpp"

#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "backends/web/WebHaptics.hpp"
#include "input/ScreenSpace.hpp"
#include "storage/OpenStore.hpp"
#include "ui/Button.hpp"
#include "ui/RectTransform.hpp"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VarnholtWeb {

namespace {

constexpr std::uint64_t BotSeedSalt = 0xB07B07B07B07B07Bull; // as the native program: the bot's own stream

const Varnholt::Gameplay::Player* ThePlayer() {
    const auto* game = Varnholt::Manager::GameManager::Instance();
    return game ? game->player.Get() : nullptr;
}

bool Runs(const Kiln::Button& button, std::string_view action) {
    return std::any_of(button.Actions().begin(), button.Actions().end(),
                       [action](const Kiln::ButtonAction& bound) { return bound.action == action; });
}

} // namespace

bool WebGame::Start(const WebOptions& options) {
    _options = options;
    if (!_host.Open("#canvas")) {
        std::fprintf(stderr, "varnholt: %s\n", _host.LastError().c_str());
        return false;
    }
    const std::uint64_t seed =
        options.seed ? *options.seed : static_cast<std::uint64_t>(emscripten_get_now() * 1000);
    Varnholt::Play::GameEngineSetup setup;
    setup.seed = seed;
    setup.store = Kiln::OpenStore({});
    setup.content = "/content";
    setup.screen = _host.GameScreen();
    _game = std::make_unique<Varnholt::Play::GameEngine>(std::move(setup));
    _game->Engine().SetHaptics(std::make_unique<Kiln::WebHaptics>());
    _sound = std::make_unique<WebSound>(*_game);
    if (options.bot) {
        _bot.emplace(*options.bot, seed ^ BotSeedSalt);
    }
    _game->LoadGame();
    _host.OnLeave([this] { Pause(); });
    _renderer = std::make_unique<Kiln::GlRenderer>();
    return true;
}

void WebGame::Frame() {
    Kiln::Engine& engine = _game->Engine();
    _host.PollEvents(engine.Input());
    engine.Screen() = _host.GameScreen();
    const float seconds = _host.BeginFrame();
    if (engine.Pause().Paused()) {
        engine.Frame(seconds); // input and the UI only: the pause panel's buttons work
    } else {
        Play(seconds * _options.timescale);
    }
    _host.BindCanvasFramebuffer();
    _renderer->Render(engine.World(), engine.Render(), engine.Screen(), _host.DrawingSize());
    ReportAnalytics();
    ++_frames;
}

void WebGame::Play(float seconds) {
    Kiln::Engine& engine = _game->Engine();
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / LongestStep)));
    const float step = seconds / static_cast<float>(steps);
    for (int i = 0; i < steps && !engine.Pause().Paused(); ++i) {
        DriveBot(step);
        _sound->Update(step);
        engine.Frame(step);
        _played += step;
    }
}

void WebGame::DriveBot(float seconds) {
    if (!_bot) {
        return;
    }
    _bot->Drive(_played, seconds, _game->Engine());
}

void WebGame::ReportAnalytics() {
    if (!_options.debug) {
        return;
    }
    const std::vector<Kiln::AnalyticsEvent>& events = _game->Engine().Analytics().Events();
    for (; _reported < events.size(); ++_reported) {
        std::printf("analytics: %s\n", events[_reported].ToJson().dump().c_str());
    }
    std::fflush(stdout);
}

int WebGame::Level() const {
    const auto* game = Varnholt::Manager::GameManager::Instance();
    return game ? game->CurrentLevel() : 0;
}

int WebGame::Attempt() const {
    const auto* game = Varnholt::Manager::GameManager::Instance();
    return game ? game->AttemptNum() : 0;
}

float WebGame::PlayerX() const {
    const auto* player = ThePlayer();
    return player ? player->Transform().Position().x : 0.0f;
}

int WebGame::Teeth() const {
    const auto* player = ThePlayer();
    return player ? player->ToothCount() : 0;
}

bool WebGame::Paused() {
    return _game && _game->Engine().Pause().Paused();
}

double WebGame::SimulatedTime() {
    return _game ? _game->Engine().World().Time().time : 0.0;
}

void WebGame::Pause() {
    if (_game) {
        _game->Engine().Pause().Pause();
    }
}

std::optional<Kiln::Vec2> WebGame::ButtonCenter(std::string_view action) {
    std::vector<Kiln::Button*> buttons;
    for (const Kiln::SceneObject* root : _game->Engine().World().Roots()) {
        root->GetComponentsInChildren(buttons);
    }
    for (const Kiln::Button* button : buttons) {
        const auto* rect = button->GetComponent<Kiln::RectTransform>();
        if (rect && button->IsActiveAndEnabled() && button->Interactable() && Runs(*button, action)) {
            const Kiln::ScreenSpace space(_host.CanvasSize());
            const Kiln::Vec2 game = rect->ScreenRect().Center();
            return Kiln::Vec2{game.x / space.Scale(), space.WindowSize().y - game.y / space.Scale()};
        }
    }
    return std::nullopt;
}

} // namespace VarnholtWeb
