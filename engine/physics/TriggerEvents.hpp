// The trigger overlaps of the last step and the enter and leave events between steps.
//
// Every step the physics system reports the qualifying pairs that overlap; the comparison with the last
// step's pairs gives the events, which are delivered once the step's detection is over: first every
// leave, then every enter, each group ordered by the pair's key (the two colliders' serials, which
// follow the order in which they first took part), and within a pair the side with the lower serial
// first. An event goes to every active and enabled component on the receiving collider's object; a
// receiver whose object is inactive or queued for destruction is skipped.
//
// A collider that stops taking part (disabled, deactivated or destroyed) ends its overlaps at once:
// Remove reports the leaves right then, while the collider is still whole, so that it can be passed as
// the other collider. An enter of such a pair that is still waiting in this step's delivery is dropped
// instead, together with the leave for that side, so that no side ever sees a leave before its enter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kiln {

class Collider;

class TriggerEvents {
public:
    // Room for this many overlapping pairs (and their events) is made at once, so that steady play,
    // with many teeth in triggers at a time, allocates nothing.
    static constexpr std::size_t ReservedPairs = 256;

    TriggerEvents();

    void BeginStep() { _next.clear(); }
    void AddOverlap(Collider& a, std::uint32_t serialA, Collider& b, std::uint32_t serialB);
    // Compares this step's overlaps with the last step's and delivers the events.
    void EndStep();
    void Remove(Collider& collider);

    std::size_t OverlapCount() const { return _pairs.size(); }

private:
    struct Pair {
        std::uint64_t key;
        Collider* a; // the lower serial
        Collider* b;
    };
    struct Event {
        std::uint64_t key;
        Collider* receiver;
        Collider* other;
        bool entered;
        bool cancelled;
    };
    void Compare();
    void Deliver();
    void Queue(std::vector<Event>& events, const Pair& pair, bool entered);
    bool CancelWaitingEnter(std::uint64_t key, const Collider& receiver);
    static void Send(Collider& receiver, Collider& other, bool entered);

    std::vector<Pair> _pairs; // sorted by key
    std::vector<Pair> _next;
    std::vector<Event> _events; // this step's, in delivery order
    std::vector<Event> _entering;
    std::size_t _cursor = 0; // events before it have been delivered
};

} // namespace Kiln
