// The engine set up for the game: every engine system, the game's component types registered, the
// content folder, the store (its values checked once against the game's rules, a warning for each that
// breaks its rule), the game-event hub the run's listeners subscribe to, the game's vibration listening to
// it (through the engine's Haptics system: silent unless a backend sets one), and the game's identity (its
// names and attribution token setting). The run, the level check and the validator each make one; several
// may live at once, each on a thread of its own (see runtime/Engine.hpp).
#pragma once

#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Haptics/GameHaptics.hpp"
#include "runtime/Engine.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Varnholt::Play {

struct GameEngineSetup {
    std::uint64_t seed = 0;
    std::unique_ptr<Kiln::KeyValueStore> store; // none: a throwaway store in memory
    std::filesystem::path content;
    std::filesystem::path dataDirectory; // empty: analytics stay in memory
    Kiln::Screen screen;                 // a window's or a screenshot's; the headless portrait otherwise
};

class GameEngine {
public:
    static constexpr const char* SceneName = "Game";

    explicit GameEngine(GameEngineSetup setup);
    ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    Kiln::Engine& Engine() { return _engine; }
    Varnholt::Events::GameEvents& Events() { return _events; }

    // Loads the scene "Game" at once. Throws Kiln::ContentError on bad content.
    void LoadGame();

private:
    static Kiln::EngineSetup EngineSetupFor(GameEngineSetup& setup);

    Kiln::Engine _engine;
    Varnholt::Events::GameEvents _events{_engine.World()}; // after the engine, so it goes first
    Varnholt::Haptics::GameHaptics _haptics{_engine.World()};
};

} // namespace Varnholt::Play
