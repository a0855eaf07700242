// The trace: every game event as one JSON line with `t` (simulated seconds since the program started,
// to the millisecond) and `event`, then the event's own fields:
//   level_start {level, attempt}            gate {type, value, before, after}
//   gate_refused {type, value}              objective_start {kind, value, teeth}
//   objective_end {result, teeth}           coin {total}
//   level_complete {level, attempt, coins}  level_fail {level, attempt}
// `type` is the gate type's name (Sum, Substract, Multiply, Divide), `kind` counted, gift or finish,
// `result` pass or fail. The text depends only on the events and the clock, so a replayed run writes the
// same bytes.
#pragma once

#include "Varnholt/Play/RunClock.hpp"

#include "Varnholt/Events/GameEventListener.hpp"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string_view>

namespace Varnholt::Tools {

class Trace final : public Varnholt::Events::GameEventListener {
public:
    Trace(std::ostream& out, const Play::RunClock& clock) : _out(out), _clock(clock) {}

    void OnLevelStart(int level, int attempt) override;
    void OnGate(Varnholt::Definitions::MultiplierType type, int value, int before, int after) override;
    void OnGateRefused(Varnholt::Definitions::MultiplierType type, int value) override;
    void OnObjectiveStart(Varnholt::Events::ObjectiveKind kind, int value, int teeth) override;
    void OnObjectiveEnd(Varnholt::Events::ObjectiveResult result, int teeth) override;
    void OnCoin(int total) override;
    void OnLevelComplete(int level, int attempt, int coins) override;
    void OnLevelFail(int level, int attempt) override;

private:
    using Json = nlohmann::ordered_json;

    Json Line(std::string_view event) const;
    void Write(const Json& line);

    std::ostream& _out;
    const Play::RunClock& _clock;
};

} // namespace Varnholt::Tools
