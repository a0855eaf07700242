// The framework's game manager: the one live instance that starts a level, shows and hides the UI
// manager's panels at start, completion and failure, keeps the level number, saves progress and times
// the level.
//
// The game derives from it and fills in the hooks (OnInitialize at creation, OnLateInitialize before the
// first frame) and extends the level hooks: overrides call the base OnLevelStart first and the base
// OnLevelCompleted / OnLevelFailed last. Its scene object must also carry the UI manager.
//
// Saved progress lives in the world's key-value store ("level": a whole number of at least 1, default 1;
// any other stored value reads as the default, and completing the last level an int holds stays there).
// The game timer reads the world's clock, so a logged level time means the same in a window and headless.
#pragma once

#include "Quillbeam/Manager/BaseUIManager.hpp"
#include "core/Stopwatch.hpp"
#include "runtime/Behaviour.hpp"
#include "runtime/WorldInstance.hpp"
#include "storage/StoredIntRule.hpp"

#include <optional>
#include <string_view>
#include <tuple>

namespace Quillbeam::Manager {

class BaseGameManager : public Kiln::Behaviour {
public:
    // Components the manager's own object must also carry (checked with the content).
    using RequiredComponents = std::tuple<BaseUIManager>;

    // Its world's one live game manager (runtime/WorldInstance.hpp).
    static BaseGameManager* Instance() { return Kiln::WorldInstance<BaseGameManager>::Current(); }

    static constexpr Kiln::StoredIntRule SavedLevelRule = Kiln::StoredIntRule::AtLeast("level", 1, 1);

    bool isDebug = false;
    int debugLevel = 1;

    // Null until the first level start; replaced by the player's first move.
    const Kiln::Stopwatch* GameTimer() const { return _gameTimer ? &*_gameTimer : nullptr; }
    void SetGameTimer(const Kiln::Stopwatch& timer);
    // A newly started stopwatch on the world's clock.
    Kiln::Stopwatch NewStartedTimer() const;

    int CurrentLevel() const { return _currentLevel; }
    int SavedLevel() const;
    void SetSavedLevel(int level);

    void StartLevel(int level);

    virtual void OnInitialize() = 0;
    virtual void OnLateInitialize() = 0;
    virtual void OnLevelStart();
    virtual void OnLevelCompleted();
    virtual void OnLevelFailed();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("isDebug", &BaseGameManager::isDebug),
                               Kiln::Field("debugLevel", &BaseGameManager::debugLevel));
    }

protected:
    // Stores the number and shows it on the UI manager's level widget when that is a level bar.
    void SetCurrentLevel(int level);

private:
    // Stops the timer and returns the whole seconds it ran, rounded down (0 without a timer).
    long long StopGameTimer();
    // Logs a level result message ("... ({0} seconds)") with the timer's whole seconds.
    void LogLevelResult(std::string_view format);

    int _currentLevel = 0;
    std::optional<Kiln::Stopwatch> _gameTimer;
};

} // namespace Quillbeam::Manager
