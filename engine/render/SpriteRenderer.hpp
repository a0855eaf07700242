// A flat image placed in the world, tinted by a colour: a sprite of the world's sprite sheet (see
// render/SpriteSheet) on a unit quad in the object's XY plane, sized by the object's scale.
#pragma once

#include "render/Renderer.hpp"
#include "render/SpriteName.hpp"

#include <string>

namespace Kiln {

class SpriteRenderer : public Renderer {
public:
    static auto Fields() {
        return std::tuple_cat(Renderer::Fields(), FieldList(Field("sprite", &SpriteRenderer::_sprite),
                                                            Field("color", &SpriteRenderer::_color)));
    }

    const std::string& Sprite() const { return _sprite.value; }
    void SetSprite(std::string sprite) { _sprite.value = std::move(sprite); }
    Kiln::Color Color() const { return _color; }
    void SetColor(const Kiln::Color& color) { _color = color; }

private:
    SpriteName _sprite;
    Kiln::Color _color = Colors::White;
};

} // namespace Kiln
