#include "ui/RectTransform.hpp"

#include "ui/Canvas.hpp"

#include <glm/common.hpp>

namespace Kiln {

bool RectTransform::DrivenByCanvas() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsRoot();
}

Kiln::Rect RectTransform::ParentRect() const {
    const SceneObject* parent = Object().Parent();
    if (!parent) {
        return {};
    }
    if (const Canvas* canvas = parent->GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
        return canvas->CanvasRect();
    }
    if (const RectTransform* rect = parent->GetComponent<RectTransform>()) {
        return rect->Rect();
    }
    return {};
}

Vec2 RectTransform::AnchorReference(const Kiln::Rect& parent) const {
    const Vec2 low = parent.Min() + parent.Size() * _anchorMin;
    const Vec2 high = parent.Min() + parent.Size() * _anchorMax;
    return low + (high - low) * _pivot;
}

Vec2 RectTransform::CurrentAnchoredPosition(Vec2 reference) const {
    const Vec2 local{Transform().LocalPosition()};
    if (_placed) {
        return local == _placedAt ? _anchoredPosition : local - _placedReference;
    }
    return local == Vec2{0, 0} ? _anchoredPosition : local - reference;
}

Vec2 RectTransform::AnchoredPosition() const {
    return CurrentAnchoredPosition(AnchorReference(ParentRect()));
}

Kiln::Rect RectTransform::Rect() const {
    if (DrivenByCanvas()) {
        return GetComponent<Canvas>()->CanvasRect();
    }
    const Kiln::Rect parent = ParentRect();
    const Vec2 span = parent.Size() * (_anchorMax - _anchorMin);
    const Vec2 size = span + _sizeDelta;
    const Vec2 min = -_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

Kiln::Rect RectTransform::ScreenRect() const {
    const Kiln::Rect local = Rect();
    const Kiln::Transform& t = Transform();
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 point{corner & 1 ? local.x + local.width : local.x,
                         corner & 2 ? local.y + local.height : local.y};
        const Vec2 screen{t.TransformPoint({point, 0})};
        low = corner == 0 ? screen : glm::min(low, screen);
        high = corner == 0 ? screen : glm::max(high, screen);
    }
    return Kiln::Rect::FromMinMax(low, high);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const Kiln::Transform& t = Transform();
    const Vec3 local = t.InverseTransformPoint({screenPoint, t.Position().z});
    return Rect().Contains(Vec2{local});
}

void RectTransform::Layout() {
    if (!DrivenByCanvas()) {
        const Vec2 reference = AnchorReference(ParentRect());
        _anchoredPosition = CurrentAnchoredPosition(reference);
        const Vec3 local = Transform().LocalPosition();
        const Vec2 target = reference + _anchoredPosition;
        if (Vec2{local} != target) {
            Transform().SetLocalPosition({target, local.z});
        }
        _placed = true;
        _placedAt = target;
        _placedReference = reference;
    }
    for (Kiln::Transform* child : Transform().Children()) {
        LayOutTree(child->Object());
    }
}

void RectTransform::LayOutTree(SceneObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        rect->Layout();
        return;
    }
    for (Kiln::Transform* child : object.Transform().Children()) {
        LayOutTree(child->Object());
    }
}

void RectTransform::OnCreate() {
    Layout();
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    _anchoredPosition = AnchoredPosition();
    _anchorMin = anchor;
    Layout();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    _anchoredPosition = AnchoredPosition();
    _anchorMax = anchor;
    Layout();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    _placed = true; // what was set wins over where the Transform stands
    _placedAt = Vec2{Transform().LocalPosition()};
    Layout();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    _anchoredPosition = AnchoredPosition();
    _sizeDelta = size;
    Layout();
}

void RectTransform::SetPivot(Vec2 pivot) {
    _anchoredPosition = AnchoredPosition();
    _pivot = pivot;
    Layout();
}

} // namespace Kiln
