// A text label on a UI object: the text, its colour, its font size in canvas units and whether it is
// drawn in the bold weight (which the font holds for the characters of signs). Labels do not
// catch UI raycasts unless raycastTarget is set.
#pragma once

#include "core/Types.hpp"
#include "scene/World.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace Kiln {

class TextLabel : public Component {
public:
    static auto Fields() {
        return FieldList(Field("text", &TextLabel::_text), Field("color", &TextLabel::_color),
                         Field("fontSize", &TextLabel::_fontSize), Field("bold", &TextLabel::_bold),
                         Field("raycastTarget", &TextLabel::_raycastTarget));
    }

    const std::string& Text() const { return _text; }
    // Copied into the label's own text, whose room is kept: a text that fits allocates nothing.
    void SetText(std::string_view text) { _text.assign(text); }
    // Formats the text through a buffer held inline and copies it in, as SetText does.
    template <typename... Args>
    void SetFormattedText(fmt::format_string<Args...> format, Args&&... args) {
        fmt::basic_memory_buffer<char, FormatRoom> text;
        fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
        SetText(std::string_view(text.data(), text.size()));
    }
    // Makes room for a text of `characters`, so that setting one that long allocates nothing.
    void ReserveText(std::size_t characters) { _text.reserve(characters); }
    Kiln::Color Color() const { return _color; }
    void SetColor(const Kiln::Color& color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

private:
    static constexpr std::size_t FormatRoom = 128;

    std::string _text;
    Kiln::Color _color = Colors::Black;
    float _fontSize = 36;
    bool _bold = false;
    bool _raycastTarget = false;
};

} // namespace Kiln
