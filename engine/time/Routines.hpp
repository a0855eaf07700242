// Runs timed routines. A routine belongs to a component: it stops (its coroutine is destroyed, with
// whatever it held) when the component is destroyed or its object is deactivated. A routine's error is
// logged with the component that owns it, and only that routine stops.
#pragma once

#include "scene/World.hpp"
#include "time/Routine.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kiln {

struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

class Routines : public WorldListener {
public:
    explicit Routines(World& world);
    ~Routines() override;
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs the routine's first steps at once; it goes on from the next frame.
    RoutineHandle Start(const Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Resumes every routine whose wait is over at the world's current time.
    void Update();

    void ComponentDeactivated(Component& component) override { StopAll(component); }
    void ComponentDestroyed(Component& component) override { StopAll(component); }

private:
    struct Entry {
        SlotId owner;
        Routine::Handle handle;
        std::uint32_t generation = 1;
    };
    // Resumes the innermost routine of a chain as long as its waits are over; false once the chain is done.
    bool Drive(Entry& entry);
    bool Ready(const Routine::promise_type& promise) const;
    void Finish(Entry& entry);
    void ReportError(const Entry& entry, std::exception_ptr error);

    World& _world;
    static constexpr std::size_t ReservedEntries = 64;
    std::vector<Entry> _entries;
    double _now = 0;
};

} // namespace Kiln
