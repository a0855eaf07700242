/*
 * Turns the game's setup into a running engine with the game's components and haptics attached,
 * leaving the scene to a separate LoadGame() call.
 */
#include "Varnholt/Play/GameEngine.hpp"

#include "Varnholt/Art/GameSprites.hpp"
#include "Varnholt/Data/StoredValues.hpp"
#include "Varnholt/Registration/GameIdentity.hpp"
#include "Varnholt/Registration/RegisterGameComponents.hpp"

namespace Varnholt::Play {

Kiln::EngineSetup GameEngine::EngineSetupFor(GameEngineSetup& setup) {
    Kiln::EngineSetup engine;
    engine.seed = setup.seed;
    // The store has a single owner, so it moves out of the caller's setup, which holds none
    // afterwards.
    engine.store = std::move(setup.store);
    engine.contentRoot = setup.content;
    engine.dataDirectory = setup.dataDirectory;
    engine.screen = setup.screen;
    engine.identity = Varnholt::GameIdentity();
    engine.sprites = Art::GameSprites();
    return engine;
}

GameEngine::GameEngine(GameEngineSetup setup) : _engine(EngineSetupFor(setup)) {
    // Done in the constructor, so the component types are registered before LoadGame() can ask for
    // the scene.
    Varnholt::RegisterGameComponents(_engine.Registry(), _engine.Assets());
    Data::StoredValues::Warn(_engine.Store()); // once here: the game reads them again at every level
    _events.Subscribe(_haptics);
}

GameEngine::~GameEngine() {
    _events.Unsubscribe(_haptics);
}

void GameEngine::LoadGame() {
    _engine.Scenes().LoadSceneNow(SceneName);
}

} // namespace Varnholt::Play
