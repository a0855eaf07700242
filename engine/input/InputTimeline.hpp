// A scripted input source: events keyed by frame number, for headless runs, bots, recordings and replays.
//
// The text form is JSON lines, one event per line, in frame order:
//   {"frame":12,"kind":"TouchDown","id":0,"x":540,"y":300}
// "frame", "kind", "x" and "y" are required; "id" may be left out for pointer events (it reads 0). Blank
// lines are skipped. Anything else (bad JSON, an unknown key or kind, a negative frame, a wrong type, a
// number too large for a float) is an InputTimelineError that names the line. Events of one frame keep
// the order in which they were added or written, which is the order Input applies them in.
#pragma once

#include "input/Input.hpp"
#include "input/InputTimelineError.hpp"
#include "input/TimedInputEvent.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln {

class InputTimeline {
public:
    // Keeps the timeline in frame order; an event joins the end of its frame.
    void Add(std::uint64_t frame, const InputEvent& event);
    void Clear() { _events.clear(); }

    const std::vector<TimedInputEvent>& Events() const { return _events; }
    bool Empty() const { return _events.empty(); }
    std::uint64_t LastFrame() const { return _events.empty() ? 0 : _events.back().frame; }

    // Queues the events of `frame` into `input`, in order (call it before input.BeginFrame()).
    void Feed(std::uint64_t frame, Input& input) const;

    std::string ToText() const;
    static InputTimeline Parse(std::string_view text); // throws InputTimelineError

private:
    std::vector<TimedInputEvent> _events;
};

} // namespace Kiln
