// A UI image: a sprite of the world's sprite sheet (render/SpriteSheet) tinted by a colour, shown in
// part by its fill amount (1 shows all of it). The fill grows from the left (Horizontal), from the bottom
// (Vertical) or clockwise from the top (Radial).
// With raycastTarget the image catches UI raycasts over its rectangle, and so blocks what is below it.
#pragma once

#include "core/Types.hpp"
#include "render/SpriteName.hpp"
#include "scene/World.hpp"

#include <string>

namespace Kiln {

enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, std::string_view> values[] = {
        {FillMethod::Horizontal, "Horizontal"},
        {FillMethod::Vertical, "Vertical"},
        {FillMethod::Radial, "Radial"}};
};

class Image : public Component {
public:
    static auto Fields() {
        return FieldList(Field("color", &Image::_color), Field("sprite", &Image::_sprite),
                         Field("fillAmount", &Image::_fillAmount), Field("fillMethod", &Image::_fillMethod),
                         Field("raycastTarget", &Image::_raycastTarget));
    }

    Kiln::Color Color() const { return _color; }
    void SetColor(const Kiln::Color& color) { _color = color; }
    const std::string& Sprite() const { return _sprite.value; }
    void SetSprite(std::string sprite) { _sprite.value = std::move(sprite); }
    // Always within [0, 1]: a value above 1 fills all, below 0 (or NaN) nothing.
    float FillAmount() const { return Clamped(_fillAmount); }
    void SetFillAmount(float amount) { _fillAmount = Clamped(amount); }
    Kiln::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(Kiln::FillMethod method) { _fillMethod = method; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

private:
    static float Clamped(float amount) { return amount >= 1 ? 1.0f : amount > 0 ? amount : 0.0f; }

    Kiln::Color _color = Colors::White;
    SpriteName _sprite;
    float _fillAmount = 1;
    Kiln::FillMethod _fillMethod = Kiln::FillMethod::Horizontal;
    bool _raycastTarget = true;
};

} // namespace Kiln
