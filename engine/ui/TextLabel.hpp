// A text label on a UI object: the text, its colour, its font size in canvas units and whether it is
// drawn in the bold weight (which the font holds for the characters of signs). Labels do not
// catch UI raycasts unless raycastTarget is set.
#pragma once

#include "core/Types.hpp"
#include "scene/World.hpp"

#include <string>

namespace Kiln {

class TextLabel : public Component {
public:
    static auto Fields() {
        return FieldList(Field("text", &TextLabel::_text), Field("color", &TextLabel::_color),
                         Field("fontSize", &TextLabel::_fontSize), Field("bold", &TextLabel::_bold),
                         Field("raycastTarget", &TextLabel::_raycastTarget));
    }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Kiln::Color Color() const { return _color; }
    void SetColor(const Kiln::Color& color) { _color = color; }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

private:
    std::string _text;
    Kiln::Color _color = Colors::Black;
    float _fontSize = 36;
    bool _bold = false;
    bool _raycastTarget = false;
};

} // namespace Kiln
