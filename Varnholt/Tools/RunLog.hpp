// The readable log of a run, one block per level, built from the game events:
//
//   Level 2, attempt 1
//     gate +5: 10 -> 15
//     gate x2: refused (lockout)
//     objective 12: 15 -> 3, passed
//     gift 4: 3 -> 0, failed
//     finish: 20 teeth, 37 coins
//     result: completed in 41.37 s
//
// Gates show their sign and value as on the gate; objectives their cost (a gift's as drawn) with the
// teeth before and after; the level's seconds are simulated seconds from its start.
#pragma once

#include "Varnholt/Play/RunClock.hpp"

#include "Varnholt/Events/GameEventListener.hpp"

#include <ostream>
#include <string>

namespace Varnholt::Tools {

class RunLog final : public Varnholt::Events::GameEventListener {
public:
    RunLog(std::ostream& out, const Play::RunClock& clock) : _out(out), _clock(clock) {}

    void OnLevelStart(int level, int attempt) override;
    void OnGate(Varnholt::Definitions::MultiplierType type, int value, int before, int after) override;
    void OnGateRefused(Varnholt::Definitions::MultiplierType type, int value) override;
    void OnObjectiveStart(Varnholt::Events::ObjectiveKind kind, int value, int teeth) override;
    void OnObjectiveEnd(Varnholt::Events::ObjectiveResult result, int teeth) override;
    void OnLevelComplete(int level, int attempt, int coins) override;
    void OnLevelFail(int level, int attempt) override;

    // A line of the program's own (a stuck level, the end of the run).
    void Note(const std::string& text);

private:
    double LevelSeconds() const { return _clock.Seconds() - _levelStart; }
    static std::string GateLabel(Varnholt::Definitions::MultiplierType type, int value);

    std::ostream& _out;
    const Play::RunClock& _clock;
    double _levelStart = 0;
    Varnholt::Events::ObjectiveKind _objectiveKind = Varnholt::Events::ObjectiveKind::Counted;
    int _objectiveValue = 0;
    int _objectiveTeeth = 0;
    int _finishTeeth = 0;
};

} // namespace Varnholt::Tools
