/*
 * Sorts the root canvases, then walks each one depth first, appending quads to uiQuads in the
 * order they are met. Each Add method appends its quads at the end of the list and passes the
 * index of the first to NoteRect, which measures everything from there on; nothing else may be
 * appended in between. The sprite sheet must already be set in the list, because AddImage looks
 * names up in it.
 */
#include "drawdata/UiCollector.hpp"

#include "drawdata/LineQuads.hpp"
#include "drawdata/SpriteLook.hpp"
#include "drawdata/TextLayout.hpp"
#include "render/LineRenderer.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/TextLabel.hpp"

#include <glm/common.hpp>

#include <utility>

namespace Kiln {
namespace {

constexpr float UiTextOutline = 0.12f;

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The object's rectangle as a quad in screen pixels (or a point at its position when it has none).
QuadInstance RectQuad(const SceneObject& object) {
    const Mat4& m = object.Transform().LocalToWorld();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const Kiln::Rect local = rect ? rect->Rect() : Kiln::Rect{};
    QuadInstance quad;
    quad.center = Vec3(m * Vec4(local.Center(), 0, 1));
    // A w of 0 leaves out the translation, so the half axes are only turned and scaled: a width of
    // 200 under scale 2 gives an axisX of length 200.
    quad.axisX = Vec3(m * Vec4(local.width * 0.5f, 0, 0, 0));
    quad.axisY = Vec3(m * Vec4(0, local.height * 0.5f, 0, 0));
    return quad;
}

// The screen rectangle that holds the quads (each in screen pixels, in any rotation).
Kiln::Rect BoundsOf(std::span<const QuadInstance> quads) {
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    bool first = true;
    for (const QuadInstance& q : quads) {
        // Half extents of the upright box around a turned quad: axes (30, 40) and (-40, 30) reach
        // 70 each way.
        const Vec2 reach = glm::abs(Vec2(q.axisX)) + glm::abs(Vec2(q.axisY));
        const Vec2 center = Vec2(q.center);
        // The first quad replaces the zero start values; otherwise the bounds would stretch to the
        // screen's origin.
        low = first ? center - reach : glm::min(low, center - reach);
        high = first ? center + reach : glm::max(high, center + reach);
        first = false;
    }
    return Kiln::Rect::FromMinMax(low, high);
}

void NoteRect(const SceneObject& object, std::size_t firstQuad, DrawList& list) {
    const std::span<const QuadInstance> drawn = std::span(list.uiQuads).subspan(firstQuad);
    // A component that drew nothing gets no entry; one that drew many quads, such as a text, gets
    // a single entry around them all.
    if (!drawn.empty()) {
        list.uiRects.push_back({&object, BoundsOf(drawn)});
    }
}

} // namespace

// Works on a copy in _order, which keeps its storage between calls and leaves the caller's list
// unsorted.
void UiCollector::Collect(std::span<const Canvas* const> rootCanvases, DrawList& list) {
    _order.assign(rootCanvases.begin(), rootCanvases.end());
    // An insertion sort: stable, and without the scratch buffer a library stable sort allocates. A
    // frame has a handful of canvases.
    for (std::size_t i = 1; i < _order.size(); ++i) {
        // The strict comparison keeps equal orders in place: A, B, C with orders 1, 0, 1 become B,
        // A, C.
        for (std::size_t j = i; j > 0 && _order[j - 1]->SortingOrder() > _order[j]->SortingOrder(); --j) {
            std::swap(_order[j - 1], _order[j]);
        }
    }
    for (const Canvas* canvas : _order) {
        Visit(canvas->Object(), list);
    }
}

// A nested canvas gets no special treatment: its content is drawn at its place in the hierarchy
// and its sorting order is not read.
void UiCollector::Visit(const SceneObject& object, DrawList& list) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (!component->Enabled()) {
            continue;
        }
        switch (_kinds.Of(*component)) {
        case DrawnKind::Image:
            AddImage(*component, list);
            break;
        case DrawnKind::TextLabel:
            AddText(*component, list);
            break;
        case DrawnKind::LineRenderer:
            AddLine(*component, list);
            break;
        default:
            break;
        }
    }
    for (const Kiln::Transform* child : object.Transform().Children()) {
        Visit(child->Object(), list);
    }
}

void UiCollector::AddImage(const Component& component, DrawList& list) const {
    const auto& image = static_cast<const Image&>(component);
    // Skipped images leave no entry in uiRects either.
    if (image.Color().a <= 0 || image.FillAmount() <= 0) {
        return;
    }
    QuadInstance quad = RectQuad(image.Object());
    quad.color = ToVec4(image.Color());
    // Has to precede ApplySprite, which overwrites only the first two values with shape and radius
    // and keeps fill amount and method.
    quad.params = {0, 0, image.FillAmount(), static_cast<float>(image.FillMethod())};
    ApplySprite(list.sprites, image.Sprite(), quad);
    list.uiQuads.push_back(quad);
    NoteRect(image.Object(), list.uiQuads.size() - 1, list);
}

void UiCollector::AddText(const Component& component, DrawList& list) const {
    const auto& label = static_cast<const TextLabel&>(component);
    if (label.Text().empty() || label.Color().a <= 0) {
        return;
    }
    const Mat4& m = label.Transform().LocalToWorld();
    TextPlacement place = TextLayout::StyleOf(label, UiTextOutline);
    // Centres the text on the middle of the rectangle, which need not be the object's own
    // position.
    place.center = RectQuad(label.Object()).center;
    // Both axes keep their own scale, so UI text stretches with its object, unlike world text.
    place.right = Vec3(m[0]);
    place.up = Vec3(m[1]);
    const std::size_t first = list.uiQuads.size();
    TextLayout::Append(label.Text(), place, _atlas, list.uiQuads);
    NoteRect(label.Object(), first, list);
}

void UiCollector::AddLine(const Component& component, DrawList& list) const {
    const auto& line = static_cast<const LineRenderer&>(component);
    // Uses the line's own colour alone; the material colour that scene lines are multiplied by is
    // not applied here.
    const LineLook look{line.Width(), ToVec4(line.Color())};
    const std::size_t first = list.uiQuads.size();
    LineQuads::AppendFlat(line.Positions(), look, list.uiQuads);
    // Points in the object's space become screen pixels through its matrix; world-space points
    // already are. This comes before NoteRect so that the bounds are measured in pixels.
    if (!line.UseWorldSpace()) {
        LineQuads::Place(list.uiQuads, first, line.Transform().LocalToWorld());
    }
    NoteRect(line.Object(), first, list);
}

} // namespace Kiln
