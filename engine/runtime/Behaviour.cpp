/*
 * Forwards timed calls and routines to the world's TimedCalls and Routines systems. Each call
 * looks its system up afresh through Systems, which throws std::logic_error when the world has
 * none.
 */
#include "runtime/Behaviour.hpp"

namespace Kiln {

void Behaviour::Schedule(std::string_view name, float delay, std::function<void()> call) {
    Systems<TimedCalls>().Schedule(*this, name, delay, std::move(call));
}

void Behaviour::ScheduleRepeating(std::string_view name, float delay, float interval,
                                  std::function<void()> call) {
    Systems<TimedCalls>().ScheduleRepeating(*this, name, delay, interval, std::move(call));
}

void Behaviour::CancelScheduled(std::string_view name) {
    // The component goes along with the name, so the name alone does not pick the call.
    Systems<TimedCalls>().Cancel(*this, name);
}
void Behaviour::CancelAllScheduled() {
    Systems<TimedCalls>().CancelAll(*this);
}
bool Behaviour::IsScheduled(std::string_view name) const {
    return Systems<TimedCalls>().IsPending(*this, name);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Systems<Routines>().Start(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineHandle handle) {
    // The handle alone picks the routine; this component is not passed.
    Systems<Routines>().Stop(handle);
}
void Behaviour::StopAllRoutines() {
    Systems<Routines>().StopAll(*this);
}

} // namespace Kiln
