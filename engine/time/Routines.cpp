/*
 * Drives coroutines from a list of slots, one slot per running chain of nested routines. Start
 * takes over the coroutine and drives it to its first wait, Update drives the occupied slots
 * again, and Finish destroys a chain when it ends, is stopped or loses its owner. Finished slots
 * are emptied, not erased, so a handle's index keeps its meaning and its generation tells whether
 * the slot still holds the same routine. Waits are compared with _now, which Start and Update copy
 * from the world's time.
 */
#include "time/Routines.hpp"

#include "core/Log.hpp"

#include <algorithm>
#include <utility>

namespace Kiln {

Routines::Routines(World& world) : _world(world) {
    _entries.reserve(ReservedEntries); // a routine started mid-level takes a slot without growing the list
    _world.AddListener(*this);
    _world.SetSystem<Routines>(this);
}

Routines::~Routines() {
    _world.RemoveListener(*this);
    // If another scheduler has been registered since, its registration is left alone.
    if (_world.System<Routines>() == this) {
        _world.SetSystem<Routines>(nullptr);
    }
    for (Entry& entry : _entries) {
        Finish(entry);
    }
}

RoutineHandle Routines::Start(const Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    _now = _world.Time().time;
    handle.promise().now = &_now;
    // Reuse a finished slot; generations keep old handles from reaching a new routine.
    auto slot = std::find_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.handle; });
    if (slot == _entries.end()) {
        _entries.push_back(Entry{});
        slot = _entries.end() - 1;
    }
    const auto index = static_cast<std::uint32_t>(slot - _entries.begin());
    slot->owner = Detail::IdOf(owner);
    slot->handle = handle;
    // Read before driving: if the routine ends within its first steps, Finish raises the slot's
    // generation and the returned handle counts as not running.
    const std::uint32_t generation = slot->generation;
    if (!Drive(_entries[index])) {
        Finish(_entries[index]);
    }
    return {index, generation};
}

void Routines::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) {
        Finish(_entries[handle.index]);
    }
}

void Routines::StopAll(const Component& owner) {
    const SlotId id = Detail::IdOf(owner);
    for (Entry& entry : _entries) {
        if (entry.handle && entry.owner == id) {
            Finish(entry);
        }
    }
}

bool Routines::IsRunning(RoutineHandle handle) const {
    // Slots begin at generation 1, so a default handle, with generation 0, matches no fresh slot.
    return handle.index < _entries.size() && _entries[handle.index].handle &&
           _entries[handle.index].generation == handle.generation;
}

std::size_t Routines::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.handle; }));
}

void Routines::Update() {
    _now = _world.Time().time;
    const std::size_t count = _entries.size(); // routines started during the walk wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].handle && !Drive(_entries[i])) {
            Finish(_entries[i]);
        }
    }
}

bool Routines::Ready(const Routine::promise_type& promise) const {
    switch (promise.wait) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame:
        return true;
    case Routine::WaitKind::Seconds:
        // With resumeAt 0.5, a clock at 0.4999995 already counts as due.
        return _now + 1e-6 >= promise.resumeAt; // frame times add up with rounding
    case Routine::WaitKind::Until:
        // Calling an empty std::function would throw, so a missing condition counts as met.
        return !promise.condition || promise.condition();
    case Routine::WaitKind::Child:
        return false;
    }
    return false;
}

bool Routines::Drive(Entry& entry) {
    const Routine::Handle top = entry.handle;
    const SlotId owner = entry.owner;
    bool resumedThisPass = false;
    for (;;) {
        if (!_world.ResolveComponent(owner)) {
            return false;
        }
        // Only the innermost routine can go on; those above it are waiting for their child.
        Routine::Handle current = top;
        while (current.promise().child) {
            current = current.promise().child;
        }
        if (current.done()) {
            if (current == top) {
                if (top.promise().error) {
                    ReportError(entry, top.promise().error);
                }
                return false;
            }
            // A nested routine finished: its parent goes on at once, in this same frame.
            current.promise().parent.resume();
            // Another pass follows in case the parent has ended too; if it has set a new wait
            // instead, the check below keeps the chain for the next frame. The parent must have
            // dropped its child link by now, or the walk would reach the same finished child
            // again.
            resumedThisPass = true;
            continue;
        }
        // A wait set during this pass is first checked on the next frame.
        if (resumedThisPass || !Ready(current.promise())) {
            return true;
        }
        // Cleared before resuming, so that the wait the body sets next is not overwritten.
        current.promise().wait = Routine::WaitKind::None;
        current.resume();
        resumedThisPass = true;
    }
}

void Routines::Finish(Entry& entry) {
    if (!entry.handle) {
        return;
    }
    // Destroy the chain innermost first, back up through the parents; each frame's locals go with it.
    const Routine::Handle top = entry.handle;
    Routine::Handle current = top;
    while (current.promise().child) {
        current = current.promise().child;
    }
    // The slot is emptied before the frames are destroyed, so a local whose destructor stops
    // routines finds no handle here to destroy a second time.
    entry.handle = {};
    ++entry.generation;
    for (;;) {
        // Read before destroy(), because the promise holding the link lives inside the frame.
        const Routine::Handle parent = current == top ? Routine::Handle{} : current.promise().parent;
        current.destroy();
        if (!parent) {
            break;
        }
        current = parent;
    }
}

void Routines::ReportError(const Entry& entry, std::exception_ptr error) {
    Component* owner = _world.ResolveComponent(entry.owner);
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{} in {}.routine: {}", owner ? owner->Object().Name() : "?",
                               owner ? owner->TypeName() : "?", e.what()));
    } catch (...) {
        Log::Error("unknown exception in a routine");
    }
}

} // namespace Kiln
