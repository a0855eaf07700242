/*
 * Translates event kinds to their timeline names and back by searching one shared table, so both
 * directions agree.
 */
#include "input/InputEvent.hpp"

#include <array>
#include <utility>

namespace Kiln {
namespace {

// A new kind needs a row here and a larger array size. Without its row it is named "Unknown", a
// name that ParseInputEventKind does not accept back.
constexpr std::array<std::pair<InputEventKind, std::string_view>, 7> kindNames{{
    {InputEventKind::PointerDown, "PointerDown"},
    {InputEventKind::PointerMove, "PointerMove"},
    {InputEventKind::PointerUp, "PointerUp"},
    {InputEventKind::TouchDown, "TouchDown"},
    {InputEventKind::TouchMove, "TouchMove"},
    {InputEventKind::TouchUp, "TouchUp"},
    {InputEventKind::TouchCancel, "TouchCancel"},
}};

} // namespace

std::string_view InputEventKindName(InputEventKind kind) {
    for (const auto& [k, name] : kindNames) {
        if (k == kind) {
            return name;
        }
    }
    return "Unknown";
}

std::optional<InputEventKind> ParseInputEventKind(std::string_view name) {
    for (const auto& [k, kindName] : kindNames) {
        if (kindName == name) {
            return k;
        }
    }
    return std::nullopt;
}

} // namespace Kiln
