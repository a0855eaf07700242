/*
 * Turns gate and level-result events into vibration patterns, all sent through Vibrate, which
 * consults the player's setting before it looks for a motor.
 */
#include "Varnholt/Haptics/GameHaptics.hpp"

#include "services/Haptics.hpp"
#include "storage/KeyValueStore.hpp"

namespace Varnholt::Haptics {

void GameHaptics::OnGate(Definitions::MultiplierType, int, int before, int after) {
    if (after > before) {
        Vibrate(GoodGate);
    } else if (after < before) {
        Vibrate(BadGate);
    }
}

void GameHaptics::OnLevelComplete(int, int, int) {
    Vibrate(LevelComplete);
}

void GameHaptics::OnLevelFail(int, int) {
    Vibrate(LevelFail);
}

void GameHaptics::Vibrate(std::span<const int> pattern) const {
    const Kiln::KeyValueStore* store = _world.System<Kiln::KeyValueStore>();
    // A world without a store has no setting to consult, so the buzz goes ahead.
    if (store && !Events::Settings::VibrationOn(*store)) {
        return;
    }
    if (Kiln::Haptics* motor = _world.System<Kiln::Haptics>()) {
        motor->Vibrate(pattern);
    }
}

} // namespace Varnholt::Haptics
