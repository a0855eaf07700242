#include "GameEngine.hpp"

#include "Varnholt/Registration/RegisterGameComponents.hpp"

namespace VarnholtApp {

Kiln::EngineSetup GameEngine::EngineSetupFor(GameEngineSetup& setup) {
    Kiln::EngineSetup engine;
    engine.seed = setup.seed;
    engine.store = std::move(setup.store);
    engine.contentRoot = setup.content;
    engine.dataDirectory = setup.dataDirectory;
    engine.screen = setup.screen;
    return engine;
}

GameEngine::GameEngine(GameEngineSetup setup) : _engine(EngineSetupFor(setup)) {
    Varnholt::RegisterGameComponents(_engine.Registry(), _engine.Assets());
    // Canvases make themselves known to the world's UI system; without it no button is ever pressed.
    if (!_engine.World().System<Kiln::UISystem>()) {
        _engine.World().SetSystem<Kiln::UISystem>(&_engine.UI());
    }
    _events.Subscribe(_haptics);
}

GameEngine::~GameEngine() {
    _events.Unsubscribe(_haptics);
}

void GameEngine::LoadGame() {
    _engine.Scenes().LoadSceneNow(SceneName);
}

} // namespace VarnholtApp
