#include "GameEngine.hpp"

#include "Varnholt/Registration/RegisterGameComponents.hpp"

namespace VarnholtApp {

Kiln::EngineSetup GameEngine::EngineSetupFor(GameEngineSetup& setup) {
    Kiln::EngineSetup engine;
    engine.seed = setup.seed;
    engine.store = std::move(setup.store);
    engine.contentRoot = setup.content;
    engine.dataDirectory = setup.dataDirectory;
    return engine;
}

GameEngine::GameEngine(GameEngineSetup setup) : _engine(EngineSetupFor(setup)) {
    Varnholt::RegisterGameComponents(_engine.Registry(), _engine.Assets());
}

void GameEngine::LoadGame() {
    _engine.Scenes().LoadSceneNow(SceneName);
}

} // namespace VarnholtApp
