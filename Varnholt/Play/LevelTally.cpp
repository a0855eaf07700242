/*
 * Gathers coins and finish teeth while a level runs, then freezes them into one outcome when it
 * ends.
 */
#include "Varnholt/Play/LevelTally.hpp"

namespace Varnholt::Play {

void LevelTally::OnLevelStart(int /*level*/, int /*attempt*/) {
    _since = _levelStart = _clock.Seconds();
    _finishTeeth.reset();
    _coins = 0;
}

void LevelTally::OnObjectiveStart(Varnholt::Events::ObjectiveKind kind, int /*value*/, int teeth) {
    if (kind == Varnholt::Events::ObjectiveKind::Finish) {
        _finishTeeth = teeth;
    }
}

void LevelTally::OnCoin(int total) {
    _coins = total;
}

void LevelTally::OnLevelComplete(int level, int attempt, int coins) {
    End(level, attempt, true, coins);
}

void LevelTally::OnLevelFail(int level, int attempt) {
    // The fail event brings no coin count, so the last total from OnCoin() stands in.
    End(level, attempt, false, _coins);
}

void LevelTally::End(int level, int attempt, bool completed, int coins) {
    const double now = _clock.Seconds();
    // A level started at frame 600 and ended at frame 1500 gives 25 - 10 = 15 seconds. Teeth are
    // dropped on a failure even if the finish had begun.
    _last = LevelOutcome{level, attempt,          completed, completed ? _finishTeeth : std::nullopt,
                         coins, now - _levelStart};
    _since = now;
    ++_endings;
}

} // namespace Varnholt::Play
