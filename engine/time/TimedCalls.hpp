// Timed calls by operation name: once after a delay, or repeating with a first delay and an interval,
// cancelled by name. A call belongs to its component: two components may use the same name without
// touching each other's calls, and destroying the component (or its object) cancels its calls.
//
// Rules for odd intervals: an infinite interval calls once and never again; a zero, negative or NaN
// interval repeats once per frame, never more often, so it can never hang the loop. A repeating call
// whose interval is shorter than a frame runs as many times as it fell due during that frame. A NaN or
// negative delay counts as 0. Calls scheduled while the calls run wait for the next frame.
#pragma once

#include "scene/World.hpp"

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace Kiln {

class TimedCalls : public WorldListener {
public:
    explicit TimedCalls(World& world);
    ~TimedCalls() override;
    TimedCalls(const TimedCalls&) = delete;
    TimedCalls& operator=(const TimedCalls&) = delete;

    void Schedule(const Component& owner, std::string_view name, float delay, std::function<void()> call);
    void ScheduleRepeating(const Component& owner, std::string_view name, float delay, float interval,
                           std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    bool IsPending(const Component& owner) const;

    // Runs every call that is due at the world's current time.
    void Update();
    std::size_t Count() const { return _calls.size(); }

    void ComponentDestroyed(Component& component) override { CancelAll(component); }

private:
    struct Call {
        SlotId owner;
        std::string name;
        double due = 0;
        double interval = 0; // < 0: once; 0: once per frame
        bool repeating = false;
        bool cancelled = false;
        std::function<void()> fn;
    };
    void Add(const Component& owner, std::string_view name, float delay, bool repeating, float interval,
             std::function<void()> call);
    void RunOne(std::size_t index, double now);

    World& _world;
    std::deque<Call> _calls; // stable addresses: a running call may schedule more
    bool _running = false;
    bool _needsCompaction = false;
};

} // namespace Kiln
