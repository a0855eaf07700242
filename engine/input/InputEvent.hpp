// One raw input event, as a backend or a script delivers it. Positions are in game pixels with the origin
// at the bottom left (backends convert with ScreenSpace before queueing).
#pragma once

#include "core/Types.hpp"

#include <optional>
#include <string_view>

namespace Kiln {

enum class InputEventKind { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, TouchCancel };

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    int id = 0; // finger id for touch events; ignored for pointer events
    Vec2 position{0, 0};

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// The kind's name as written in timelines ("TouchDown"), and back; an unknown name gives nullopt.
std::string_view InputEventKindName(InputEventKind kind);
std::optional<InputEventKind> ParseInputEventKind(std::string_view name);

} // namespace Kiln
