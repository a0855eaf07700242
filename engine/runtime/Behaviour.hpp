// The base of the framework's and the game's components: a component with short ways to reach the
// world's systems. Timed calls and routines belong to this component (cancelled and stopped with it).
//
//     Schedule("UntriggerPlayer", 0.25f, [this] { Untrigger(); });
//     ScheduleRepeating("DestroyPart", 0.5f, interval, [this] { DestroyPart(); });
//     StartRoutine(Countdown());
//     Systems<TweenSystem>().MoveLocal(...);
#pragma once

#include "scene/World.hpp"
#include "time/Routines.hpp"
#include "time/TimedCalls.hpp"

#include <stdexcept>
#include <string>

namespace Kiln {

class Behaviour : public Component {
public:
    void Schedule(std::string_view name, float delay, std::function<void()> call);
    void ScheduleRepeating(std::string_view name, float delay, float interval, std::function<void()> call);
    void CancelScheduled(std::string_view name);
    void CancelAllScheduled();
    bool IsScheduled(std::string_view name) const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    float DeltaTime() const { return World().Time().deltaTime; }
    double Now() const { return World().Time().time; }
    Kiln::Random& Random() const { return World().Random(); }

    // A world system by type; throws std::logic_error naming the type when the world has none.
    template <class T>
    T& Systems() const {
        T* system = World().System<T>();
        if (!system) {
            throw std::logic_error("no " + ReadableTypeName(typeid(T)) + " in this world");
        }
        return *system;
    }
};

} // namespace Kiln
