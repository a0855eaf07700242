// Counts level endings and keeps how the latest level went, from the game events. The run stops after
// the number of endings it was asked for, and the level check reads each level's outcome from here.
// It also knows since when the current level has been going, so that a level that never ends can be
// told from a slow one.
#pragma once

#include "Varnholt/Play/LevelOutcome.hpp"
#include "Varnholt/Play/RunClock.hpp"

#include "Varnholt/Events/GameEventListener.hpp"

#include <optional>

namespace Varnholt::Play {

class LevelTally final : public Varnholt::Events::GameEventListener {
public:
    explicit LevelTally(const RunClock& clock) : _clock(clock) {}

    int Endings() const { return _endings; }
    const std::optional<LevelOutcome>& LastOutcome() const { return _last; }
    // Simulated seconds at which the current level started, or the last level ended if that is later
    // (0 before anything happened).
    double CurrentSince() const { return _since; }

    void OnLevelStart(int level, int attempt) override;
    void OnObjectiveStart(Varnholt::Events::ObjectiveKind kind, int value, int teeth) override;
    void OnCoin(int total) override;
    void OnLevelComplete(int level, int attempt, int coins) override;
    void OnLevelFail(int level, int attempt) override;

private:
    void End(int level, int attempt, bool completed, int coins);

    const RunClock& _clock;
    int _endings = 0;
    double _since = 0;
    double _levelStart = 0;
    int _coins = 0;
    std::optional<int> _finishTeeth;
    std::optional<LevelOutcome> _last;
};

} // namespace Varnholt::Play
