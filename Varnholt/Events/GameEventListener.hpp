// What the game reports as it plays: a level starts, a gate is taken or refused, an objective starts
// and ends, a coin arrives, a level ends. The game's rules announce these at the points where they
// already act (through GameEvents) and never know who listens: the trace, the run log, the bots, the
// sound and the vibration do. The player's settings changing is announced the same way, by the pause
// panel; it is no part of the play, so the trace leaves it out.
#pragma once

#include "Varnholt/Definitions/MultiplierType.hpp"
#include "Varnholt/Events/Settings.hpp"

#include <string_view>

namespace Varnholt::Events {

enum class ObjectiveKind { Counted, Gift, Finish };
enum class ObjectiveResult { Pass, Fail };

class GameEventListener {
public:
    virtual ~GameEventListener() = default;
    virtual void OnLevelStart(int /*level*/, int /*attempt*/) {}
    virtual void OnGate(Definitions::MultiplierType /*type*/, int /*value*/, int /*before*/, int /*after*/) {}
    virtual void OnGateRefused(Definitions::MultiplierType /*type*/, int /*value*/) {}
    virtual void OnObjectiveStart(ObjectiveKind /*kind*/, int /*value*/, int /*teeth*/) {}
    virtual void OnObjectiveEnd(ObjectiveResult /*result*/, int /*teeth*/) {}
    virtual void OnCoin(int /*total*/) {}
    virtual void OnLevelComplete(int /*level*/, int /*attempt*/, int /*coins*/) {}
    virtual void OnLevelFail(int /*level*/, int /*attempt*/) {}
    // The moments that only the sound needs: a tooth bites its part, a part is removed, a spent tooth
    // bursts, a button is tapped.
    virtual void OnToothBite() {}
    virtual void OnPartRemoved() {}
    virtual void OnToothBurst() {}
    virtual void OnButtonTap() {}
    // The player turned the sound or the vibration on or off; `settings` is what holds from now on.
    virtual void OnSettingsChanged(const Settings& /*settings*/) {}
};

std::string_view ToString(ObjectiveKind kind);
std::string_view ToString(ObjectiveResult result);

} // namespace Varnholt::Events
