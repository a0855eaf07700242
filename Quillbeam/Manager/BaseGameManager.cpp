/*
 * Carries a level from start to result. StartLevel stores the number, lets OnLevelStart switch the
 * panels and then starts the timer; completion or failure swaps the panels, stops that timer and
 * logs its seconds, and completion also saves the next level. The UI manager is looked up at each
 * use, and without one the level still runs, just with no panels switched.
 */
#include "Quillbeam/Manager/BaseGameManager.hpp"

#include "Quillbeam/Interfaces/ILevelBar.hpp"
#include "Quillbeam/Manager/BaseUIManager.hpp"
#include "core/Clock.hpp"
#include "core/Log.hpp"
#include "core/Saturating.hpp"
#include "storage/KeyValueStore.hpp"

#include <cmath>
#include <iterator>
#include <string_view>

namespace Quillbeam::Manager {

namespace {

// An unset panel is skipped, so a game may leave one unwired.
void SetActive(const Kiln::Ref<UI::UIObject>& panel, bool active) {
    if (panel) {
        panel->Object().SetActive(active);
    }
}

} // namespace

void BaseGameManager::OnCreate() {
    Kiln::WorldInstance<BaseGameManager>::Claim(*this);
    OnInitialize();
}

void BaseGameManager::OnFirstFrame() {
    OnLateInitialize();
}

void BaseGameManager::OnDestroy() {
    Kiln::WorldInstance<BaseGameManager>::Release(*this);
}

void BaseGameManager::SetGameTimer(const Kiln::Stopwatch& timer) {
    _gameTimer = timer;
}

Kiln::Stopwatch BaseGameManager::NewStartedTimer() const {
    return Kiln::Stopwatch(Systems<Kiln::Clock>());
}

int BaseGameManager::SavedLevel() const {
    return SavedLevelRule.Read(Systems<Kiln::KeyValueStore>());
}

void BaseGameManager::SetSavedLevel(int level) {
    Systems<Kiln::KeyValueStore>().SetInt(SavedLevelRule.key, level);
}

void BaseGameManager::SetCurrentLevel(int level) {
    _currentLevel = level;
    BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui || !ui->levelBar) {
        return;
    }
    // levelBar is held as a plain UIObject, so the cast finds out whether the widget can show a
    // number; one that cannot is left alone.
    if (auto* levelBar = dynamic_cast<Interfaces::ILevelBar*>(ui->levelBar.Get())) {
        levelBar->SetLevel(level);
    }
}

void BaseGameManager::StartLevel(int level) {
    // With debugLevel 3, StartLevel(7) starts level 3.
    if (isDebug) {
        level = debugLevel;
    }
    // Must precede OnLevelStart, whose hint panel test reads _currentLevel.
    SetCurrentLevel(level);
    OnLevelStart();
    // Started last, so time spent in OnLevelStart overrides is not counted, and a timer set there
    // is replaced.
    SetGameTimer(NewStartedTimer());
}

void BaseGameManager::OnLevelStart() {
    BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui) {
        return;
    }
    SetActive(ui->gamePanel, true);
    SetActive(ui->levelCompletedPanel, false);
    SetActive(ui->levelFailedPanel, false);
    // Otherwise the hint panel is left as it is: the player hides it on the first move.
    if (ui->gameHintPanel && ui->gameHintPanel->showOnlyFirstLevel && _currentLevel == 1) {
        ui->gameHintPanel->Object().SetActive(true);
    }
}

void BaseGameManager::OnLevelCompleted() {
    if (BaseUIManager* ui = BaseUIManager::Instance()) {
        SetActive(ui->gamePanel, false);
        SetActive(ui->levelCompletedPanel, true);
    }
    // Debug runs leave saved progress alone; otherwise finishing level 4 stores 5 over whatever
    // was saved.
    if (!isDebug) {
        SetSavedLevel(Kiln::SaturatingAdd(_currentLevel, 1));
    }
    LogLevelResult("Level completed! ({0} seconds)");
}

void BaseGameManager::OnLevelFailed() {
    if (BaseUIManager* ui = BaseUIManager::Instance()) {
        SetActive(ui->gamePanel, false);
        SetActive(ui->levelFailedPanel, true);
    }
    LogLevelResult("Level failed! ({0} seconds)");
}

long long BaseGameManager::StopGameTimer() {
    if (!_gameTimer) {
        return 0;
    }
    _gameTimer->Stop();
    return static_cast<long long>(std::floor(_gameTimer->Elapsed()));
}

void BaseGameManager::LogLevelResult(std::string_view format) {
    const long long seconds = StopGameTimer();
    fmt::memory_buffer line; // held inline: the result frame allocates nothing for its line
    // The format arrives at run time, so fmt::runtime is needed to pass it; a malformed one throws
    // here.
    fmt::format_to(std::back_inserter(line), fmt::runtime(format), seconds);
    Kiln::Log::Info(std::string_view(line.data(), line.size()));
}

} // namespace Quillbeam::Manager
