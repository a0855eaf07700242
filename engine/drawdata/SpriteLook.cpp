#include "drawdata/SpriteLook.hpp"

#include "render/SpriteSheet.hpp"

namespace Kiln {
namespace {

QuadShape ShapeOf(SpriteShape shape) {
    switch (shape) {
    case SpriteShape::RoundedRectangle:
        return QuadShape::RoundedRectangle;
    case SpriteShape::Disc:
        return QuadShape::Disc;
    case SpriteShape::Region:
        return QuadShape::Picture;
    case SpriteShape::Rectangle:
        break;
    }
    return QuadShape::Rectangle;
}

} // namespace

void ApplySprite(const SpriteSheet* sheet, std::string_view name, QuadInstance& quad) {
    const Sprite* sprite = sheet && !name.empty() ? sheet->Find(name) : nullptr;
    quad.params.x = static_cast<float>(sprite ? ShapeOf(sprite->shape) : QuadShape::Rectangle);
    quad.params.y = sprite ? sprite->cornerRadius : 0;
    if (sprite && sprite->shape == SpriteShape::Region) {
        const float w = static_cast<float>(sheet->Width());
        const float h = static_cast<float>(sheet->Height());
        const Vec4& r = sprite->region;
        // v grows upward in the quad, while picture rows grow downward: the top of the quad reads the top
        // row.
        quad.uvRect = {r.x / w, r.w / h, r.z / w, r.y / h};
    }
}

} // namespace Kiln
