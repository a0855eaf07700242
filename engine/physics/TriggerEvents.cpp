/*
 * Turns each step's reported overlaps into enter and leave events by merging two key-sorted pair
 * lists, then sends them to the components of both sides. AddOverlap fills _next, and EndStep
 * compares it with _pairs, swaps the two and delivers. Remove can run in the middle of delivery,
 * so it shares _events and _cursor with Deliver to tell enters already sent from those still
 * waiting.
 */
#include "physics/TriggerEvents.hpp"

#include "physics/Collider.hpp"

#include <algorithm>

namespace Kiln {

TriggerEvents::TriggerEvents() {
    _pairs.reserve(ReservedPairs);
    _next.reserve(ReservedPairs);
    // Two events a pair (one for each side), leaving and entering.
    _events.reserve(4 * ReservedPairs);
    _entering.reserve(2 * ReservedPairs);
}

// The lower serial goes in the key's high half, so either argument order gives the same key:
// serials 7 and 3 both ways give (3 << 32) | 7.
void TriggerEvents::AddOverlap(Collider& a, std::uint32_t serialA, Collider& b, std::uint32_t serialB) {
    if (serialB < serialA) {
        AddOverlap(b, serialB, a, serialA);
        return;
    }
    _next.push_back({(std::uint64_t{serialA} << 32) | serialB, &a, &b});
}

void TriggerEvents::EndStep() {
    Compare();
    Deliver();
}

void TriggerEvents::Queue(std::vector<Event>& events, const Pair& pair, bool entered) {
    events.push_back({pair.key, pair.a, pair.b, entered, false});
    events.push_back({pair.key, pair.b, pair.a, entered, false});
}

// With old keys 1, 2, 4 and new keys 2, 3, this queues leaves for 1 and 4 and an enter for 3. One
// entry matches one entry, so a pair must be reported once per step.
void TriggerEvents::Compare() {
    std::sort(_next.begin(), _next.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    _events.clear();
    _entering.clear();
    std::size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _next.size()) {
        if (j == _next.size() || (i < _pairs.size() && _pairs[i].key < _next[j].key)) {
            Queue(_events, _pairs[i++], false);
        } else if (i == _pairs.size() || _next[j].key < _pairs[i].key) {
            Queue(_entering, _next[j++], true);
        } else {
            ++i;
            ++j;
        }
    }
    _events.insert(_events.end(), _entering.begin(), _entering.end());
    // Done before delivery, so a Remove called by a receiver works on this step's pairs.
    _pairs.swap(_next);
}

void TriggerEvents::Deliver() {
    // Receivers may end overlaps (Remove) while this runs; that only marks events not yet delivered.
    for (_cursor = 0; _cursor < _events.size();) {
        // The cursor moves on before Send, so a Remove made by the receiver treats this enter as
        // delivered and answers it with a leave.
        const Event event = _events[_cursor++];
        if (!event.cancelled) {
            Send(*event.receiver, *event.other, event.entered);
        }
    }
    _events.clear();
    _cursor = 0;
}

void TriggerEvents::Remove(Collider& collider) {
    std::vector<Pair> ended;
    std::size_t kept = 0;
    for (const Pair& pair : _pairs) {
        if (pair.a == &collider || pair.b == &collider) {
            ended.push_back(pair);
        } else {
            // Compacting in place keeps the key order that the next Compare relies on.
            _pairs[kept++] = pair;
        }
    }
    _pairs.resize(kept);
    for (const Pair& pair : ended) {
        // Each side is settled alone: if a's enter has been sent and b's still waits, a gets a
        // leave and b gets nothing.
        if (!CancelWaitingEnter(pair.key, *pair.a)) {
            Send(*pair.a, *pair.b, false);
        }
        if (!CancelWaitingEnter(pair.key, *pair.b)) {
            Send(*pair.b, *pair.a, false);
        }
    }
}

bool TriggerEvents::CancelWaitingEnter(std::uint64_t key, const Collider& receiver) {
    for (std::size_t i = _cursor; i < _events.size(); ++i) {
        Event& event = _events[i];
        if (event.entered && !event.cancelled && event.key == key && event.receiver == &receiver) {
            event.cancelled = true;
            return true;
        }
    }
    return false;
}

void TriggerEvents::Send(Collider& receiver, Collider& other, bool entered) {
    SceneObject& object = receiver.Object();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    World& world = receiver.World();
    const auto& components = object.Components();
    // By index: a receiver may add components; those wait for the next event.
    const std::size_t count = components.size();
    // The size and the destroy flag are read again each round because a handler may change them;
    // likewise, a component disabled by an earlier handler is skipped.
    for (std::size_t i = 0; i < count && i < components.size() && !object.IsDestroyQueued(); ++i) {
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) {
            continue;
        }
        if (entered) {
            world.Guard(component, "OnTriggerEntered", [&] { component.OnTriggerEntered(other); });
        } else {
            world.Guard(component, "OnTriggerLeft", [&] { component.OnTriggerLeft(other); });
        }
    }
}

} // namespace Kiln
