/*
 * Keeps timed calls in one list and runs the due ones when Update is called. An entry holds its
 * owner's id rather than a pointer, and the owner is looked up again right before the function
 * runs. Cancelling only marks an entry; Update erases the marked ones after its walk, so indexes
 * and references stay valid while the functions add or cancel calls. Entries run in the order they
 * were added, not in the order of their due times.
 */
#include "time/TimedCalls.hpp"

#include "core/Log.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {

namespace {
// Frame times add up with rounding; a call due within a microsecond of now is due now.
constexpr double Epsilon = 1e-6;
} // namespace

TimedCalls::TimedCalls(World& world) : _world(world) {
    // Listening is what brings ComponentDestroyed, and with it CancelAll, when a component goes
    // away.
    _world.AddListener(*this);
    _world.SetSystem<TimedCalls>(this);
}

TimedCalls::~TimedCalls() {
    _world.RemoveListener(*this);
    // Another instance may have been registered since; only our own registration is cleared.
    if (_world.System<TimedCalls>() == this) {
        _world.SetSystem<TimedCalls>(nullptr);
    }
}

void TimedCalls::Schedule(const Component& owner, std::string_view name, float delay,
                          std::function<void()> call) {
    Add(owner, name, delay, false, 0, std::move(call));
}

void TimedCalls::ScheduleRepeating(const Component& owner, std::string_view name, float delay, float interval,
                                   std::function<void()> call) {
    Add(owner, name, delay, true, interval, std::move(call));
}

void TimedCalls::Add(const Component& owner, std::string_view name, float delay, bool repeating,
                     float interval, std::function<void()> call) {
    const double safeDelay = std::isnan(delay) || delay < 0 ? 0.0 : delay;
    Call entry;
    entry.owner = Detail::IdOf(owner);
    entry.name = std::string(name);
    entry.due = _world.Time().time + safeDelay;
    entry.repeating = repeating;
    if (repeating) {
        // An infinite interval is kept as it is; RunOne tests for it.
        entry.interval = std::isnan(interval) || interval <= 0 ? 0.0 : interval;
    }
    entry.fn = std::move(call);
    _calls.push_back(std::move(entry));
}

void TimedCalls::Cancel(const Component& owner, std::string_view name) {
    const SlotId id = Detail::IdOf(owner);
    for (Call& call : _calls) {
        if (call.owner == id && call.name == name && !call.cancelled) {
            // Count still includes the entry until an Update erases it, but IsPending no longer
            // does.
            call.cancelled = true;
            _needsCompaction = true;
        }
    }
}

void TimedCalls::CancelAll(const Component& owner) {
    const SlotId id = Detail::IdOf(owner);
    for (Call& call : _calls) {
        if (call.owner == id && !call.cancelled) {
            call.cancelled = true;
            _needsCompaction = true;
        }
    }
}

bool TimedCalls::IsPending(const Component& owner, std::string_view name) const {
    const SlotId id = Detail::IdOf(owner);
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.owner == id && c.name == name && !c.cancelled; });
}

bool TimedCalls::IsPending(const Component& owner) const {
    const SlotId id = Detail::IdOf(owner);
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.owner == id && !c.cancelled; });
}

void TimedCalls::RunOne(std::size_t index, double now) {
    Call& call = _calls[index];
    // With due 10, interval 0.25 and now 10.6, the function runs for 10, 10.25 and 10.5 and due
    // ends at 10.75. The flag is tested each round, so a function that cancels its own call gets
    // no further catch-up runs.
    while (!call.cancelled && call.due <= now + Epsilon) {
        Component* owner = _world.ResolveComponent(call.owner);
        if (!owner) {
            call.cancelled = true;
            _needsCompaction = true;
            return;
        }
        const bool once = !call.repeating || std::isinf(call.interval);
        // Marked before the function runs, so inside it IsPending is already false for this entry
        // and the same name can be scheduled anew.
        if (once) {
            call.cancelled = true;
            _needsCompaction = true;
        } else {
            // Counting from the old due time, not from now, keeps a late frame from shifting the
            // beat.
            call.due = call.interval > 0 ? call.due + call.interval : now + 1e-9;
        }
        try {
            call.fn();
        } catch (const std::exception& error) {
            Log::Error(fmt::format("{} in {}.{}: {}", owner->Object().Name(), owner->TypeName(), call.name,
                                   error.what()),
                       owner->Object().Name());
        }
        // With interval 0 the new due time still lies within Epsilon of now, so it is this return
        // that ends the round.
        if (once || call.interval == 0) {
            return;
        }
    }
}

void TimedCalls::Update() {
    // A function that calls Update would otherwise start a second walk and erase entries under the
    // outer one.
    if (_running) {
        return;
    }
    _running = true;
    const double now = _world.Time().time;
    const std::size_t count = _calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunOne(i, now);
    }
    _running = false;
    if (_needsCompaction) {
        _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const Call& c) { return c.cancelled; }),
                     _calls.end());
        _needsCompaction = false;
    }
}

} // namespace Kiln
