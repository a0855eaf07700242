// A flat image placed in the world, tinted by a colour. The image is named by its sprite; its size comes
// from the image itself, which only a drawing backend loads.
#pragma once

#include "render/Renderer.hpp"

#include <string>

namespace Kiln {

class SpriteRenderer : public Renderer {
public:
    static auto Fields() {
        return std::tuple_cat(Renderer::Fields(), FieldList(Field("sprite", &SpriteRenderer::_sprite),
                                                            Field("color", &SpriteRenderer::_color)));
    }

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Kiln::Color Color() const { return _color; }
    void SetColor(const Kiln::Color& color) { _color = color; }

private:
    std::string _sprite;
    Kiln::Color _color = Colors::White;
};

} // namespace Kiln
